// The Options page: the three settings as check boxes.
#pragma once

#include "ctrlsholder.h"

class COptionsCtrlsHolder : public CCtrlsHolder
{
public:
    COptionsCtrlsHolder();
    ~COptionsCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);
};
