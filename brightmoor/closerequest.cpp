#include "closerequest.h"

namespace
{
BOOL g_bCloseHeld = FALSE;
int g_nPolling = 0;
} // namespace

BOOL IsCloseHeld()
{
    return g_bCloseHeld;
}

void HoldCloseRequest()
{
    g_bCloseHeld = TRUE;
}

BOOL IsPollingForClose()
{
    return g_nPolling > 0;
}

BOOL PollCloseRequest()
{
    if (g_bCloseHeld)
        return TRUE;
    CWnd* pMainWnd = AfxGetMainWnd();
    HWND hMainWnd = pMainWnd ? pMainWnd->GetSafeHwnd() : NULL;
    if (!hMainWnd)
        return FALSE;
    // Looking delivers the requests sent from other threads (a log-off): while it looks, the
    // main window holds them rather than close under the page that asked.
    ++g_nPolling;
    MSG msg;
    BOOL bWaiting = ::PeekMessageA(&msg, hMainWnd, WM_CLOSE, WM_CLOSE, PM_NOREMOVE) ||
                    (::PeekMessageA(&msg, hMainWnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_NOREMOVE) &&
                     (msg.wParam & 0xFFF0) == SC_CLOSE);
    --g_nPolling;
    if (bWaiting)
        g_bCloseHeld = TRUE;
    return g_bCloseHeld;
}

CHeldCloseScope::CHeldCloseScope()
{
    ++g_nPolling;
}

CHeldCloseScope::~CHeldCloseScope()
{
    --g_nPolling;
    // The frame is not disabled here, and a request that was sent leaves nothing in the queue:
    // nothing else would bring the close back.
    CWnd* pMainWnd = AfxGetMainWnd();
    if (g_bCloseHeld && g_nPolling == 0 && pMainWnd && pMainWnd->GetSafeHwnd())
        pMainWnd->PostMessage(WM_CLOSE);
}
