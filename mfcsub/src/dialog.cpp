#include "afxwin.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace
{
// The modal dialog that runs innermost on this thread.
thread_local CDialog* t_pRunningModal = NULL;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

HWND CDialog::PreModal()
{
    HWND hWndOwner = NULL;
    if (m_pParentWnd)
        hWndOwner = m_pParentWnd->m_hWnd;
    else if (CWnd* pMainWnd = AfxGetMainWnd())
        hWndOwner = pMainWnd->m_hWnd;
    else
        hWndOwner = ::GetActiveWindow();
    // With another program's window in front the thread has no active window; a dialog opened
    // from a running dialog's handler (its system menu chosen from the taskbar, say) still
    // belongs to that dialog, which it disables while it runs.
    if (!hWndOwner && t_pRunningModal && ::IsWindow(t_pRunningModal->m_hWnd))
        hWndOwner = t_pRunningModal->m_hWnd;
    while (hWndOwner && (::GetWindowLongPtrA(hWndOwner, GWL_STYLE) & WS_CHILD))
        hWndOwner = ::GetParent(hWndOwner);
    return hWndOwner;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    if (!m_lpszTemplateName || !::FindResourceA(hInstance, m_lpszTemplateName, MAKEINTRESOURCEA(5)))
        return -1;
    AfxInitCommonControls();
    HWND hWndOwner = PreModal();
    // The native dialog manager runs the modal loop, disables and re-enables the owner and does
    // the keyboard; the dialog's window is subclassed as it is made so that its map answers.
    AfxHookWindowCreate(this);
    CDialog* pOuterModal = t_pRunningModal;
    t_pRunningModal = this;
    INT_PTR nResult = ::DialogBoxParamA(hInstance, m_lpszTemplateName, hWndOwner, AfxDlgProc,
                                        reinterpret_cast<LPARAM>(this));
    t_pRunningModal = pOuterModal;
    AfxUnhookWindowCreate();
    if (hWndOwner && ::IsWindow(hWndOwner))
        ::SetActiveWindow(hWndOwner);
    return nResult;
}

void CDialog::EndDialog(int nResult)
{
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Unhandled commands (not notifications) go on to the application.
    if (HIWORD(nCode) != 0 || nCode != CN_COMMAND)
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

BOOL AfxHandleInitDialog(CDialog* pDlg)
{
    CRect rcBefore;
    pDlg->GetWindowRect(&rcBefore);
    BOOL bResult = pDlg->OnInitDialog();
    if (!pDlg->m_hWnd)
        return bResult;
    CRect rcAfter;
    pDlg->GetWindowRect(&rcAfter);
    // A top-level dialog that neither moved nor showed itself goes to the middle of its owner.
    if (rcBefore == rcAfter && !pDlg->IsWindowVisible() && !(pDlg->GetStyle() & WS_CHILD))
        pDlg->CenterWindow();
    return bResult;
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    if (!pDlg) {
        pDlg = reinterpret_cast<CDialog*>(lParam);
        if (!pDlg || !pDlg->SubclassWindow(hWnd))
            return TRUE;
    }
    return AfxHandleInitDialog(pDlg);
}
