// The Scan & Fix page: the registry areas to scan, their results, and the repair of what was found.
#pragma once

#include "ctrlsholder.h"

class CScanFixCtrlsHolder : public CCtrlsHolder
{
public:
    CScanFixCtrlsHolder();
    ~CScanFixCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);
};
