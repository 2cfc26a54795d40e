/*
 * Implements the splash dialog, which arms one timer when it opens and ends itself with IDOK when
 * that timer fires.
 */
#include "dialogs/splashdlg.h"

#include "resource.h"

namespace
{
const UINT_PTR nCloseTimer = 1;
const UINT nShowTime = 3000;
}

IMPLEMENT_DYNAMIC(CSplashDlg, CDialog)

BEGIN_MESSAGE_MAP(CSplashDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashDlg::CSplashDlg(CWnd* pParent) : CDialog(IDD_SPLASH, pParent)
{
}

CSplashDlg::~CSplashDlg()
{
}

void CSplashDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CSplashDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Returning TRUE lets the dialog manager put the focus on the default control.
    SetTimer(nCloseTimer, nShowTime);
    return TRUE;
}

// Only the timer armed in OnInitDialog ends the dialog, and it ends it as IDOK.
void CSplashDlg::OnTimer(UINT_PTR nIDEvent)
{
    // The timer ends with the window.
    if (nIDEvent == nCloseTimer)
        EndDialog(IDOK);
}
