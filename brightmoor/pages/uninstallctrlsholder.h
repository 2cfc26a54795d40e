// The uninstall page: the programs of the uninstall list, to uninstall or remove from the list.
#pragma once

#include "ctrlsholder.h"

class CUninstallCtrlsHolder : public CCtrlsHolder
{
public:
    CUninstallCtrlsHolder();
    ~CUninstallCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);
};
