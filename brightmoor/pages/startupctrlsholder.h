// The start-up page: the programs of the Run keys of HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER,
// started or removed at the user's choice.
#pragma once

#include "ctrlsholder.h"

#include "afxcmn.h"
#include "managers/startupmanager.h"

class CStartupCtrlsHolder : public CCtrlsHolder
{
public:
    CStartupCtrlsHolder();
    ~CStartupCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);
    void Refill();
    void RunSelected();
    void RemoveSelected();

private:
    CStatic m_stProgram;
    CStatic m_stNote;
    CListCtrl m_lcPrograms;
    CButton m_btnRun;
    CButton m_btnRemove;
    CStartupManager m_manager;
};
