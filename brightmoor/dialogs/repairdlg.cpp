/*
 * Implements a picture dialog that arms one timer when it opens and ends itself with IDOK when
 * that timer fires.
 */
#include "dialogs/repairdlg.h"

#include "resource.h"

namespace
{
const UINT_PTR nCloseTimer = 1;
const UINT nShowTime = 5000;
}

IMPLEMENT_DYNAMIC(CRepairDlg, CDialog)

BEGIN_MESSAGE_MAP(CRepairDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CRepairDlg::CRepairDlg(CWnd* pParent) : CDialog(IDD_REPAIR, pParent)
{
}

CRepairDlg::~CRepairDlg()
{
}

void CRepairDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CRepairDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Returning TRUE lets the dialog manager put the focus on the default control.
    SetTimer(nCloseTimer, nShowTime);
    return TRUE;
}

// Only the timer armed in OnInitDialog ends the dialog, and it ends it as IDOK.
void CRepairDlg::OnTimer(UINT_PTR nIDEvent)
{
    // The timer ends with the window.
    if (nIDEvent == nCloseTimer)
        EndDialog(IDOK);
}
