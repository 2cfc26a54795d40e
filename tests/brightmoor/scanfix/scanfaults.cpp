// A test build of Clearwell whose scan hand-over meets what a loaded machine gives, chosen by the
// environment variable CLEARWELL_SCAN_FAULTS (words joined by commas):
//   posts-fail   every post of the scan dialog's two messages fails, as when the queue is full
//   no-thread    no worker thread can start: the scan runs inside the dialog's initialisation
//   stop-at-end  with both of the above, the user's "Stop" comes right after the scan's last
//                notification, before the dialog has taken it
//   slow-finish  the worker's last post, after the scan's last notification, goes out two
//                seconds late; when the dialog has gone by then, the program ends at once with
//                exit code 3
#include "afxwin.h"

#include <cstdlib>
#include <string>

namespace
{
const UINT WM_SCAN_PROGRESS = WM_USER + 1;
const UINT WM_SCAN_FINISHED = WM_USER + 2;

bool g_bStopAtEnd = false;

BOOL FailScanPosts(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_SCAN_PROGRESS && message != WM_SCAN_FINISHED)
        return TRUE;
    if (message == WM_SCAN_FINISHED && g_bStopAtEnd) {
        HWND hStop = ::GetDlgItem(hWnd, IDCANCEL);
        ::PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(hStop));
    }
    return FALSE;
}

BOOL DelayFinish(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_SCAN_FINISHED || ::GetWindowThreadProcessId(hWnd, NULL) == ::GetCurrentThreadId())
        return TRUE;
    ::Sleep(2000);
    if (!::IsWindow(hWnd))
        ::ExitProcess(3);
    return TRUE;
}

BOOL NoThread()
{
    return FALSE;
}

struct FaultInstaller
{
    FaultInstaller()
    {
        const char* szFaults = getenv("CLEARWELL_SCAN_FAULTS");
        std::string strFaults = "," + std::string(szFaults ? szFaults : "") + ",";
        auto Has = [&](const char* szWord) {
            return strFaults.find("," + std::string(szWord) + ",") != std::string::npos;
        };
        g_bStopAtEnd = Has("stop-at-end");
        if (Has("posts-fail") || g_bStopAtEnd)
            AfxSetPostMessageHook(FailScanPosts);
        else if (Has("slow-finish"))
            AfxSetPostMessageHook(DelayFinish);
        if (Has("no-thread") || g_bStopAtEnd)
            AfxSetThreadStartHook(NoThread);
    }
} theFaultInstaller;
} // namespace
