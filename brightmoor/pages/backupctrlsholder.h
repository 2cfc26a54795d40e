// The Backup & Restore page: the current backup session and the sessions of earlier runs in a
// combo, the actions of the chosen one as check boxes, and the restore of the checked ones.
#pragma once

#include "ctrlsholder.h"

#include "afxcmn.h"

class CBackupCtrlsHolder : public CCtrlsHolder
{
public:
    CBackupCtrlsHolder();
    ~CBackupCtrlsHolder();

    virtual HICON GetIcon();
    virtual CString GetTitle();
    virtual CString GetDescription();

    void Create(CWnd* pParent, CPoint& ptOrigin);
    void FillSessions();
    // Lists the actions of the session chosen in the combo, unchecked. The Scan & Fix page's
    // "Fix errors" calls it, so that the repairs just made show here.
    void FillActions();
    void RestoreSelected();

private:
    CStatic m_stSession;
    CComboBox m_cbSession;
    CStatic m_stAction;
    CListCtrl m_lcActions;
    CButton m_btnRestore;
};
