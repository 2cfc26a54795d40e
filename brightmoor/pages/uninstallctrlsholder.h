// The uninstall page: the programs of the uninstall list, uninstalled or taken off the list at
// the user's choice.
#pragma once

#include "ctrlsholder.h"

#include "afxcmn.h"
#include "managers/uninstallmanager.h"

class CUninstallCtrlsHolder : public CCtrlsHolder
{
public:
    CUninstallCtrlsHolder();
    ~CUninstallCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);
    void Refill();
    void UninstallSelected();
    void RemoveSelected();

private:
    CStatic m_stProgram;
    CStatic m_stNote;
    CListCtrl m_lcPrograms;
    CButton m_btnUninstall;
    CButton m_btnRemove;
    CUninstallManager m_manager;
};
