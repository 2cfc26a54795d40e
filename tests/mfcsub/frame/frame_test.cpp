// The program's life through AfxWinMain: the main frame from LoadFrame with its pane filling it,
// and the end of the message loop (exit code 0, frame deleted) when the frame is destroyed.
#include <afxdisp.h>

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Values that InitInstance captures while AfxWinMain runs; the tests read them after it returns
// and reset the record before each run.
struct FrameRecord
{
    bool bDeleted = false;
    CString strTitle;
    CRect rcClient;
    CRect rcPane;
    CRect rcClientResized;
    CRect rcPaneResized;
    DWORD dwExStyle = 0;
    BOOL bLoaded = FALSE;
    bool bMainWndCleared = false;
};
// Global because the frame and the application are reached only through AfxWinMain, never directly
// by the test.
FrameRecord g_record;

class CTestFrame : public CFrameWnd
{
public:
    // When bFailCreate is true, OnCreate returns -1, so LoadFrame fails.
    explicit CTestFrame(bool bFailCreate) : m_bFailCreate(bFailCreate) {}
    // The frame is made with new in InitInstance and never deleted by the test, so this flag shows
    // the framework deleted it.
    ~CTestFrame() override { g_record.bDeleted = true; }
    CWnd m_wndView;

protected:
    // The base runs first; the pane then gets AFX_IDW_PANE_FIRST, which the frame's layout
    // stretches over the whole client area.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (m_bFailCreate || CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        // Made empty: the frame's layout sizes it.
        return m_wndView.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST) ? 0 : -1;
    }
    bool m_bFailCreate;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class CTestApp : public CWinApp
{
public:
    bool m_bFailCreate = false;
    int m_nExitInstance = 0;

    BOOL m_bOle = FALSE;

    // m_pMainWnd is set before LoadFrame, so after a failure bMainWndCleared shows whether the
    // failure reset it. The rects are taken before and after the move to check that the pane
    // follows the frame's size.
    BOOL InitInstance() override
    {
        m_bOle = AfxOleInit();
        CTestFrame* pFrame = new CTestFrame(m_bFailCreate);
        m_pMainWnd = pFrame;
        g_record.bLoaded = pFrame->LoadFrame(128);
        g_record.bMainWndCleared = m_pMainWnd == NULL;
        if (!g_record.bLoaded)
            return FALSE;
        pFrame->GetWindowText(g_record.strTitle);
        pFrame->GetClientRect(&g_record.rcClient);
        pFrame->m_wndView.GetWindowRect(&g_record.rcPane);
        // The pane's rect is turned from screen into frame client coordinates, so it compares
        // directly with GetClientRect.
        pFrame->ScreenToClient(&g_record.rcPane);
        g_record.dwExStyle = pFrame->GetExStyle();
        pFrame->ShowWindow(SW_SHOW);
        // A size of 320 by 240 is chosen to give a client width other than the first one.
        pFrame->MoveWindow(10, 10, 320, 240);
        pFrame->GetClientRect(&g_record.rcClientResized);
        pFrame->m_wndView.GetWindowRect(&g_record.rcPaneResized);
        pFrame->ScreenToClient(&g_record.rcPaneResized);
        // As the close button or Alt+F4 would.
        pFrame->PostMessage(WM_CLOSE);
        return TRUE;
    }
    // Counts its calls; both tests expect exactly one, even when InitInstance returns FALSE.
    int ExitInstance() override
    {
        ++m_nExitInstance;
        return CWinApp::ExitInstance();
    }
};

TEST(FrameTest, DestroyingTheMainFrameEndsTheLoopWithExitCodeZero)
{
    g_record = FrameRecord();
    // The object on the stack is the application AfxWinMain runs.
    CTestApp app;
    int nExit = AfxWinMain(::GetModuleHandleA(NULL), NULL, const_cast<LPSTR>(""), SW_SHOW);
    EXPECT_EQ(0, nExit);
    EXPECT_EQ(1, app.m_nExitInstance);
    EXPECT_TRUE(app.m_bOle);
    EXPECT_TRUE(g_record.bLoaded);
    EXPECT_STREQ("Frame Title", g_record.strTitle) << "up to the first line break";
    EXPECT_STREQ("Frame Tests", app.m_pszAppName);
    EXPECT_FALSE(g_record.rcClient.IsRectEmpty());
    EXPECT_TRUE(g_record.rcClient == g_record.rcPane) << "the pane fills the frame";
    EXPECT_TRUE(g_record.rcClientResized == g_record.rcPaneResized) << "and follows its size";
    EXPECT_NE(g_record.rcClient.Width(), g_record.rcClientResized.Width());
    EXPECT_TRUE(g_record.dwExStyle & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(g_record.bDeleted) << "the frame deletes itself";
    EXPECT_EQ(nullptr, AfxGetMainWnd());
}

TEST(FrameTest, FailedCreationDeletesTheFrameAndClearsTheMainWindow)
{
    g_record = FrameRecord();
    CTestApp app;
    app.m_bFailCreate = true;
    int nExit = AfxWinMain(::GetModuleHandleA(NULL), NULL, const_cast<LPSTR>(""), SW_SHOW);
    EXPECT_EQ(0, nExit);
    EXPECT_EQ(1, app.m_nExitInstance) << "exit work runs although start-up failed";
    EXPECT_FALSE(g_record.bLoaded);
    EXPECT_TRUE(g_record.bDeleted);
    EXPECT_TRUE(g_record.bMainWndCleared);
}
} // namespace

namespace
{
// The handle the hook saw for HCBT_CREATEWND; the test later checks that it is no longer a window.
HWND g_hRefused = NULL;

// Refuses every window: as a hook of an accessibility tool or a test could.
LRESULT CALLBACK RefuseCreation(int nCode, WPARAM wParam, LPARAM lParam)
{
    // A nonzero return for HCBT_CREATEWND makes Windows destroy the window and fail the creation;
    // every other code is passed on.
    if (nCode == HCBT_CREATEWND) {
        g_hRefused = reinterpret_cast<HWND>(wParam);
        return 1;
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

class CCountedWnd : public CWnd
{
public:
    // Counts calls without deleting anything, since the object lives on the stack.
    int m_nPostNcDestroy = 0;

protected:
    void PostNcDestroy() override { ++m_nPostNcDestroy; }
};

TEST(CreationTest, AWindowRefusedBeforeItsFirstMessageLeavesTheObjectDetached)
{
    // On a thread of its own, so that the layer's creation hook comes after this one and runs
    // first: it attaches the object, then this hook refuses the window.
    bool bCreated = true;
    HWND hStillMapped = NULL;
    int nPostNcDestroy = 0;
    HWND hObjectHandle = NULL;
    std::thread([&] {
        // The hook is installed for this thread alone, so windows on other threads are not
        // refused.
        HHOOK hHook = ::SetWindowsHookExA(WH_CBT, RefuseCreation, NULL, ::GetCurrentThreadId());
        {
            CCountedWnd wnd;
            g_hRefused = NULL;
            bCreated = wnd.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL) != FALSE;
            hObjectHandle = wnd.m_hWnd;
            nPostNcDestroy = wnd.m_nPostNcDestroy;
            // hStillMapped is set only when the refused handle still maps to this object after
            // CreateEx has failed.
            if (g_hRefused && CWnd::FromHandlePermanent(g_hRefused) == &wnd)
                hStillMapped = g_hRefused;
        }
        ::UnhookWindowsHookEx(hHook);
    }).join();
    EXPECT_FALSE(bCreated);
    ASSERT_NE(nullptr, g_hRefused);
    EXPECT_FALSE(::IsWindow(g_hRefused));
    EXPECT_EQ(nullptr, hObjectHandle);
    EXPECT_EQ(nullptr, hStillMapped);
    // One PostNcDestroy call for the refused window, even though it never received a message of
    // its own.
    EXPECT_EQ(1, nPostNcDestroy);
}
} // namespace
