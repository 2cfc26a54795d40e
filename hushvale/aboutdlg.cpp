/*
 * The about box opens from the IDD_ABOUTBOX template, and its data exchange, initialization and
 * show handling pass straight to CDialog.
 */
#include "aboutdlg.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX)
{
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CAboutDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
}
