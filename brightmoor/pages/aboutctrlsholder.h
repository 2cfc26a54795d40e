// The About page: the program's name, version and notice.
#pragma once

#include "ctrlsholder.h"

class CAboutCtrlsHolder : public CCtrlsHolder
{
public:
    CAboutCtrlsHolder();
    ~CAboutCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);
};
