// A modal dialog showing the repair picture while the selected errors are about to be repaired;
// it closes itself after 5000 ms. Enter, Esc and Alt+F4 close it early, like the timer.
#pragma once

#include "afxwin.h"

class CRepairDlg : public CDialog
{
    DECLARE_DYNAMIC(CRepairDlg)
public:
    explicit CRepairDlg(CWnd* pParent = NULL);
    virtual ~CRepairDlg();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};
