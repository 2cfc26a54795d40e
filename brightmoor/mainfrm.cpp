#include "mainfrm.h"

#include "backup/backupmanager.h"
#include "closerequest.h"
#include "settings.h"

namespace
{
const int nFrameWidth = 650;
const int nFrameHeight = 500;
}

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_ENABLE, &CMainFrame::OnEnable)
    ON_MESSAGE(WM_SYSCOMMAND, &CMainFrame::OnSysCommand)
    ON_MESSAGE(WM_QUERYENDSESSION, &CMainFrame::OnQueryEndSession)
    ON_MESSAGE(WM_ENDSESSION, &CMainFrame::OnEndSession)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
}

CMainFrame::~CMainFrame()
{
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.cx = nFrameWidth;
    cs.cy = nFrameHeight;
    cs.hMenu = NULL;
    cs.style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = AfxRegisterWndClass(0, NULL, NULL, NULL);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndView.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                          AFX_IDW_PANE_FIRST, NULL)) {
        TRACE0("Failed to create view window\n");
        return -1;
    }
    return 0;
}

void CMainFrame::OnSetFocus(CWnd*)
{
    m_wndView.SetFocus();
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_wndView.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMainFrame::IsBusy() const
{
    return IsPollingForClose() || !IsWindowEnabled();
}

void CMainFrame::HoldClose()
{
    HoldCloseRequest();
    // The scan dialog stops its scan (and ends once the scan has), a repair picture, the
    // details dialog and a message box end as by their cancel; the page's work then sees the
    // held request and goes no further.
    HWND hPopup = ::GetLastActivePopup(m_hWnd);
    if (hPopup && hPopup != m_hWnd)
        ::PostMessageA(hPopup, WM_COMMAND, IDCANCEL, 0);
}

void CMainFrame::OnClose()
{
    if (IsBusy()) {
        HoldClose();
        return;
    }
    CFrameWnd::OnClose();
}

// The last dialog of a page has ended: a held request is carried out from the message loop, once
// the page's own code has returned.
LRESULT CMainFrame::OnEnable(WPARAM wParam, LPARAM)
{
    if (wParam && IsCloseHeld())
        PostMessage(WM_CLOSE);
    return Default();
}

// The task bar's and the system menu's Close reach a disabled frame too: the same request.
LRESULT CMainFrame::OnSysCommand(WPARAM wParam, LPARAM)
{
    if ((wParam & 0xFFF0) == SC_CLOSE && IsBusy()) {
        HoldClose();
        return 0;
    }
    return Default();
}

// The session may end: the answer is yes, and nothing is ended yet, since another program may
// still refuse and the session then goes on with the page's work.
LRESULT CMainFrame::OnQueryEndSession(WPARAM, LPARAM)
{
    return TRUE;
}

LRESULT CMainFrame::OnEndSession(WPARAM wParam, LPARAM)
{
    if (!wParam)
        return 0;
    // The system may end the process as soon as this returns, before any exit work: the settings
    // are written now, and restored records left in earlier sessions' files taken out (the
    // current session's file holds each action from its deletion on).
    GetSettings()->Save();
    GetBackupManager()->FinishLoadedSessions();
    if (IsBusy())
        HoldClose();
    else
        OnClose();
    return 0;
}

void CMainFrame::MoveTo(const POINT& pt)
{
    CRect rcFrame(0, 0, nFrameWidth, nFrameHeight);
    rcFrame.OffsetRect(pt);
    MoveWindow(&rcFrame, TRUE);
}

#ifdef _DEBUG
void CMainFrame::AssertValid() const
{
    CFrameWnd::AssertValid();
}

void CMainFrame::Dump(CDumpContext& dc) const
{
    CFrameWnd::Dump(dc);
}
#endif
