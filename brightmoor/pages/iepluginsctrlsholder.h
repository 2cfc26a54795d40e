// The IE plug-ins page: Internet Explorer's plug-ins, to unregister or remove; it also starts Hush Vale.
#pragma once

#include "ctrlsholder.h"

class CIEPluginsCtrlsHolder : public CCtrlsHolder
{
public:
    CIEPluginsCtrlsHolder();
    ~CIEPluginsCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);
};
