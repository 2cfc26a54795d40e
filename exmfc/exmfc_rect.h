// A window's client rectangle as a CRect.
#pragma once

#include "afxwin.h"

class CClientRect : public CRect
{
public:
    explicit CClientRect(const CWnd* pWnd);
};
