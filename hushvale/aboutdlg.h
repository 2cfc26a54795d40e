// The about box of Hush Vale.
#pragma once

#include "resource.h"

#include <afxwin.h>

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();

    // The template ID matches the one that the constructor passes to CDialog.
    enum { IDD = IDD_ABOUTBOX };

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();
    // Reached through ON_WM_SHOWWINDOW in the message map.
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    DECLARE_MESSAGE_MAP()
};
