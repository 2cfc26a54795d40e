// A modal dialog showing the splash picture at start, when the setting asks for it; it closes
// itself after 3000 ms. Enter, Esc and Alt+F4 close it early, like the timer.
#pragma once

#include "afxwin.h"

class CSplashDlg : public CDialog
{
    DECLARE_DYNAMIC(CSplashDlg)
public:
    explicit CSplashDlg(CWnd* pParent = NULL);
    virtual ~CSplashDlg();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};
