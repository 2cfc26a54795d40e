// The start-up programs page: what the Run keys start, to run or remove.
#pragma once

#include "ctrlsholder.h"

class CStartupCtrlsHolder : public CCtrlsHolder
{
public:
    CStartupCtrlsHolder();
    ~CStartupCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);
};
