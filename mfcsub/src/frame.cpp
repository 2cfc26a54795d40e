/*
 * A top-level frame window that registers its own window class, takes its title from a string
 * resource and keeps one pane child, the one with id AFX_IDW_PANE_FIRST, sized to its client area
 * and given its focus. Commands it does not handle go on to the application object. The object
 * deletes itself in PostNcDestroy, so it must be made with new and not touched after its window is
 * destroyed.
 */
#include "afxwin.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext*)
{
    // Only the text before the first newline becomes the title: "Editor\nDoc" gives "Editor", and
    // text without a newline is used whole.
    CString strFull;
    strFull.LoadString(nIDResource);
    int nNewLine = strFull.Find('\n');
    m_strTitle = nNewLine < 0 ? strFull : strFull.Left(nNewLine);
    // CW_USEDEFAULT in x and cx lets Windows place and size the frame. On failure the frame
    // has already deleted itself.
    if (!CreateEx(0, NULL, m_strTitle, dwDefaultStyle & ~FWS_ADDTOTITLE, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->m_hWnd : NULL, NULL))
        return FALSE;
    // An overlapped window gets its first WM_SIZE only when shown: lay the pane out now.
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class passed in by the caller is kept; otherwise one is registered with an arrow cursor
    // and the system window colour as background.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(NULL, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    cs.style &= ~FWS_ADDTOTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Unlike CDialog, this passes notifications as well as plain commands on to the application.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    HWND hWndPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    if (!hWndPane)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    ::MoveWindow(hWndPane, rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height(), TRUE);
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    // The default procedure runs first; a minimised frame is not laid out.
    Default();
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    CWinApp* pApp = AfxGetApp();
    // The main window disappears at once; its destruction may take a while.
    if (pApp && pApp->m_pMainWnd == this)
        ShowWindow(SW_HIDE);
    DestroyWindow();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (HWND hWndPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::SetFocus(hWndPane);
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

#ifdef _DEBUG
void CFrameWnd::AssertValid() const
{
    CWnd::AssertValid();
}

void CFrameWnd::Dump(CDumpContext& dc) const
{
    CWnd::Dump(dc);
    dc << "title = " << m_strTitle.GetString() << "\n";
}
#endif
