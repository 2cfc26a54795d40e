// The main dialog as the user meets it: its controls and pages, the system menu's About item and
// the "About" button, and the keys and commands that close it.
#include "hushvaletest.h"

#include "filefixture.h"
#include "windriver.h"

#include <skinkit.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// szText starts empty, so an item without text or a failed call gives "", and a longer text comes
// back cut to 127 characters.
std::string MenuText(HMENU hMenu, int nItem)
{
    char szText[128] = "";
    ::GetMenuStringA(hMenu, nItem, szText, sizeof(szText), MF_BYPOSITION);
    return szText;
}

// Only TCIF_TEXT is asked for; a tab that does not exist leaves the buffer empty and gives "".
std::string TabText(HWND hTab, int nItem)
{
    char szText[64] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = szText;
    item.cchTextMax = sizeof(szText);
    ::SendMessageA(hTab, TCM_GETITEMA, nItem, reinterpret_cast<LPARAM>(&item));
    return szText;
}

// Whether the window and every window inside it have nothing left to paint.
bool IsPainted(HWND hWnd)
{
    // With a NULL rectangle GetUpdateRect only tells whether paint is pending.
    if (::GetUpdateRect(hWnd, NULL, FALSE))
        return false;
    bool bPainted = true;
    ::EnumChildWindows(
        hWnd,
        [](HWND hChild, LPARAM lParam) -> BOOL {
            // EnumChildWindows visits every descendant; at the first one still waiting to paint,
            // the callback clears bPainted through lParam and returns FALSE to stop the walk.
            if (!::GetUpdateRect(hChild, NULL, FALSE))
                return TRUE;
            *reinterpret_cast<bool*>(lParam) = false;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&bPainted));
    return bPainted;
}

void SaveShot(HWND hWnd, const std::string& strName)
{
    ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The repaint above is done at once; the wait covers windows that still report paint to do. A
    // failed wait is only an expectation that names the file, and the picture is saved anyway.
    EXPECT_TRUE(windriver::WaitFor([&] { return IsPainted(hWnd); })) << strName;
    windriver::CaptureWindow(hWnd).SaveBmp(testsupport::ModuleFolder() + "\\" + strName);
}

TEST(HushvaleDialogTest, ControlsPagesAndIcons)
{
    // Compared exactly and in order; a row's index here is the one ApplyRows takes, so 3 is "Clear
    // Typed URLs" and 7 is "Clear Windows Temp files".
    const char* const pszRows[] = {
        "Clean temporary internet folders", "Clean internet history folder", "Clear COOKIES",
        "Clear Typed URLs", "Clear URL HISTORY", "Clear Favorites", "Clear Ras AutoDial",
        "Clear Windows Temp files", "Clear RecycleBin", "Clear RUN Histroy", "Clear Recent Program",
        "Clear LAST LOGON USER", "Clear FIND FILES HISTORY", "Clear FIND COMPUTER HISTORY",
        "Clear FIND NETWORK HISTORY", "Clear FIND TELNET HISTORY",
    };
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND hDlg) {
        EXPECT_NE(0, ::SendMessageA(hDlg, WM_GETICON, ICON_BIG, 0));
        EXPECT_NE(0, ::SendMessageA(hDlg, WM_GETICON, ICON_SMALL, 0));
        EXPECT_NE(0u, GetWindowLongA(hDlg, GWL_EXSTYLE) & WS_EX_APPWINDOW);
        // Cancel is hidden, yet Esc and the system menu's Close still end the dialog with
        // IDCANCEL, as a test below shows.
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hDlg, IDCANCEL)));
        EXPECT_EQ("Close", windriver::GetText(::GetDlgItem(hDlg, IDOK)));
        EXPECT_EQ("About", windriver::GetText(::GetDlgItem(hDlg, IDC_ABOUT)));
        // The log keeps its lines sorted, so other tests expect log lines in sorted order, not in
        // the order the clean made them.
        EXPECT_NE(0u, GetWindowLongA(dlg.m_log.m_hWnd, GWL_STYLE) & LBS_SORT);

        // The sheet: at the client area's corner, above the "Process Log" label, tabs named by
        // the pages.
        HWND hSheet = dlg.m_sheet.m_hWnd;
        CRect rcSheet, rcLog;
        ::GetWindowRect(hSheet, &rcSheet);
        ::GetWindowRect(dlg.m_log.m_hWnd, &rcLog);
        // The sheet's window rectangle must start exactly at the client origin in screen
        // coordinates.
        POINT ptClient = {0, 0};
        ::ClientToScreen(hDlg, &ptClient);
        EXPECT_EQ(ptClient.x, rcSheet.left);
        EXPECT_EQ(ptClient.y, rcSheet.top);
        EXPECT_LT(rcSheet.bottom, rcLog.top);
        // WS_EX_CONTROLPARENT lets dialog navigation enter the pages' controls.
        EXPECT_NE(0u, GetWindowLongA(hSheet, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
        EXPECT_NE(0u, GetWindowLongA(hSheet, GWL_STYLE) & WS_TABSTOP);
        HWND hTab = reinterpret_cast<HWND>(::SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
        EXPECT_EQ("Cleaner", TabText(hTab, 0));
        EXPECT_EQ("Urls To Keep", TabText(hTab, 1));

        // The Cleaner page: made while the dialog was built, with its sixteen unchecked rows.
        CCleaner& cleaner = dlg.m_cleaner;
        EXPECT_EQ(&dlg, cleaner.m_pMainDlg);
        HWND hList = cleaner.m_list.m_hWnd;
        // Only the view type, single selection and alignment bits are compared.
        EXPECT_EQ(static_cast<DWORD>(LVS_REPORT | LVS_SINGLESEL | LVS_ALIGNLEFT),
                  GetWindowLongA(hList, GWL_STYLE) & (LVS_TYPEMASK | LVS_SINGLESEL | LVS_ALIGNMASK));
        // One exact value: any change to the list's extended styles must be made here too.
        EXPECT_EQ(0x46Du, cleaner.m_list.GetExtendedStyle());
        EXPECT_EQ(RGB(0, 128, 0), ListView_GetTextColor(hList));
        // ASSERT returns from this lambda on a wrong count, before the loop reads rows that are
        // not there; RunMainDialog still closes the dialog.
        ASSERT_EQ(16, windriver::GetListViewCount(hList));
        for (int nRow = 0; nRow < 16; ++nRow) {
            EXPECT_EQ(pszRows[nRow], windriver::GetListViewText(hList, nRow, 0));
            EXPECT_FALSE(windriver::IsListViewChecked(hList, nRow));
        }
        CRect rcClient;
        ::GetClientRect(hList, &rcClient);
        EXPECT_LE(cleaner.m_list.GetColumnWidth(0), rcClient.Width()) << "no horizontal scrolling";
        SaveShot(hDlg, "hushvale_cleaner.bmp");

        // The second page's window is made only when the page is first activated, hence the wait
        // for its handle.
        dlg.m_sheet.SetActivePage(1);
        EXPECT_TRUE(windriver::WaitFor([&] { return dlg.m_protect.m_hWnd != NULL; }));
        EXPECT_EQ(">>", windriver::GetText(::GetDlgItem(dlg.m_protect.m_hWnd, IDC_ADD_KEEP)));
        EXPECT_EQ("<<", windriver::GetText(::GetDlgItem(dlg.m_protect.m_hWnd, IDC_REMOVE_KEEP)));
        SaveShot(hDlg, "hushvale_protect.bmp");
    });
}

// The about box that a command opens: its texts, and the dialog that owns it.
void CheckAboutBox(HWND hDlg, const std::function<void()>& fnOpen)
{
    // fnOpen runs on the driver thread. An ASSERT failure returns only from this function, so the
    // caller's next check still runs.
    fnOpen();
    HWND hAbout = windriver::WaitForWindow("#32770", "About Hushvale", ::GetCurrentProcessId());
    ASSERT_NE(nullptr, hAbout);
    EXPECT_EQ(hDlg, ::GetWindow(hAbout, GW_OWNER));
    EXPECT_NE(nullptr, windriver::FindChild(hAbout, "Static", "Hush Vale"));
    EXPECT_NE(nullptr, windriver::FindChild(hAbout, "Static", "Clearwell Module"));
    EXPECT_EQ("OK", windriver::GetText(::GetDlgItem(hAbout, IDOK)));
    // Closing the box and waiting for its end keeps the next call from finding this box again.
    windriver::Click(::GetDlgItem(hAbout, IDOK));
    EXPECT_TRUE(windriver::WaitForClose(hAbout));
}

// A window of a thread of its own, in front of every other while it lives: to the dialog's
// thread it is another program's.
class CWindowInFront
{
public:
    // The atomics are declared before m_thread, so they exist before the thread writes them; the
    // id is stored before the handle, so once the constructor sees m_hWnd the destructor has a
    // thread to post WM_QUIT to.
    CWindowInFront()
        : m_thread([this] {
              HWND hWnd = ::CreateWindowExA(0, "Static", "In front", WS_POPUP | WS_VISIBLE, 0, 0, 120,
                                            60, NULL, NULL, NULL, NULL);
              ::SetForegroundWindow(hWnd);
              m_dwThreadId = ::GetCurrentThreadId();
              m_hWnd = hWnd;
              MSG msg;
              // GetMessageA gives 0 for WM_QUIT and -1 on error; both end the loop, and the window
              // is destroyed on its own thread.
              while (::GetMessageA(&msg, NULL, 0, 0) > 0)
                  ::DispatchMessageA(&msg);
              ::DestroyWindow(hWnd);
          })
    {
        windriver::WaitFor([&] { return m_hWnd != NULL; });
    }
    ~CWindowInFront()
    {
        ::PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    std::atomic<HWND> m_hWnd{NULL};

private:
    std::atomic<DWORD> m_dwThreadId{0};
    std::thread m_thread;
};

HWND ActiveWindowOf(HWND hWnd)
{
    // A failed GetGUIThreadInfo leaves info zeroed, so it also gives NULL, as does a thread
    // without an active window.
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(hWnd, NULL), &info);
    return info.hwndActive;
}

TEST(HushvaleDialogTest, SystemMenuItemAndButtonOpenTheAboutBox)
{
    hushvaletest::RunMainDialog([&](CHushvaleDlg&, HWND hDlg) {
        HMENU hMenu = ::GetSystemMenu(hDlg, FALSE);
        ASSERT_NE(nullptr, hMenu);
        int nCount = ::GetMenuItemCount(hMenu);
        ASSERT_GE(nCount, 2);
        // About must be the last item, with a separator just before it.
        EXPECT_NE(0u, ::GetMenuState(hMenu, nCount - 2, MF_BYPOSITION) & MF_SEPARATOR);
        EXPECT_EQ("&About Hushvale...", MenuText(hMenu, nCount - 1));
        EXPECT_EQ(static_cast<UINT>(IDM_ABOUTBOX), ::GetMenuItemID(hMenu, nCount - 1));

        // Posted, not sent, so the driver thread goes on to look for the box while the dialog's
        // thread handles the command; a sent message would wait until the handler returned.
        CheckAboutBox(hDlg, [&] { ::PostMessageA(hDlg, WM_SYSCOMMAND, IDM_ABOUTBOX, 0); });
        CheckAboutBox(hDlg, [&] { windriver::Click(::GetDlgItem(hDlg, IDC_ABOUT)); });

        // The item chosen from the taskbar while another program's window is in front: the
        // dialog's thread has no active window then.
        CWindowInFront front;
        // The front window's thread holds the foreground now; the About item is chosen only once
        // the dialog's thread has no active window.
        ASSERT_TRUE(windriver::WaitFor([&] { return ActiveWindowOf(hDlg) == NULL; }));
        CheckAboutBox(hDlg, [&] { ::PostMessageA(hDlg, WM_SYSCOMMAND, IDM_ABOUTBOX, 0); });
    });
}

TEST(HushvaleDialogTest, CloseEscAndTheSystemMenusCloseEndTheDialog)
{
    struct Case
    {
        const char* pszName;
        INT_PTR nResult;
        std::function<void(HWND)> fnClose;
    };
    const Case cases[] = {
        {"Close", IDOK, [](HWND hDlg) { windriver::Click(::GetDlgItem(hDlg, IDOK)); }},
        {"Esc", IDCANCEL, [](HWND hDlg) { ::SetForegroundWindow(hDlg); windriver::PressKey(hDlg, VK_ESCAPE); }},
        {"system menu Close", IDCANCEL, [](HWND hDlg) { ::PostMessageA(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        INT_PTR nResult = hushvaletest::RunMainDialog([&](CHushvaleDlg&, HWND hDlg) {
            c.fnClose(hDlg);
            // Waiting for the window to go lets the case's action, not the IDOK that RunMainDialog
            // posts after fnDrive returns, decide DoModal's result.
            EXPECT_TRUE(windriver::WaitForClose(hDlg));
        });
        EXPECT_EQ(c.nResult, nResult);
    }
}
}

namespace
{
TEST(HushvaleDialogTest, SkinnedDialogShowsTheLogOfARun)
{
    // Runs before any row is applied, so the test stops before a purge could reach outside the
    // test world.
    ASSERT_NO_FATAL_FAILURE(hushvaletest::CheckPurgeTargets());
    ASSERT_TRUE(SkinKitStartup(::GetModuleHandleA(NULL)));
    ASSERT_TRUE(SkinKitOpenSkin(SHIPPED_SKIN_FILE));
    ASSERT_TRUE(SkinKitChooseDialogSkin("Dialog"));
    testsupport::FileFixture temp("hushvale skinned run");
    ASSERT_NO_FATAL_FAILURE(hushvaletest::CheckInsideTestWorld({temp.Root()}));
    // Three files for row 7, "Clear Windows Temp files", to delete with one log line each; TMP and
    // TEMP point at their folder.
    for (const char* pszName : {"first trace.tmp", "second trace.tmp", "third trace.tmp"})
        temp.File(pszName, "x");
    testsupport::EnvFixture tmp("TMP", temp.Root() + "\\");
    testsupport::EnvFixture tempVar("TEMP", temp.Root() + "\\");
    COLORREF crLog = CLR_INVALID;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND hDlg) {
        hushvaletest::ApplyRows(dlg, {7});
        EXPECT_EQ(3u, hushvaletest::LogLines(dlg).size());
        SaveShot(hDlg, "hushvale_skinned_log.bmp");
        CRect rcLog;
        ::GetWindowRect(dlg.m_log.m_hWnd, &rcLog);
        // The skin paints the list box after the log's lines came: wait for its colour.
        windriver::WaitFor([&] {
            crLog = windriver::CaptureWindow(hDlg).Pixel(rcLog.left + 10, rcLog.bottom - 10);
            return crLog == RGB(238, 243, 248);
        });
        dlg.m_sheet.SetActivePage(1);
        windriver::WaitFor([&] { return dlg.m_protect.m_hWnd != NULL; });
        SaveShot(hDlg, "hushvale_skinned_protect.bmp");
    });
    EXPECT_EQ(RGB(238, 243, 248), crLog) << "the skin's list box colour";
}
}

namespace
{
// CreateObject succeeds only for classes MFC can create dynamically, so each page is made from its
// runtime class alone.
TEST(HushvaleDialogTest, PagesAreMadeByTheirClassNames)
{
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CCleaner), RUNTIME_CLASS(CProtect)}) {
        CObject* pObject = pClass->CreateObject();
        ASSERT_NE(nullptr, pObject);
        EXPECT_EQ(pClass, pObject->GetRuntimeClass());
        delete pObject;
    }
    EXPECT_STREQ("CCleaner", RUNTIME_CLASS(CCleaner)->m_lpszClassName);
    EXPECT_STREQ("CProtect", RUNTIME_CLASS(CProtect)->m_lpszClassName);
    EXPECT_TRUE(RUNTIME_CLASS(CCleaner)->IsDerivedFrom(RUNTIME_CLASS(CPropertyPage)));
}
}
