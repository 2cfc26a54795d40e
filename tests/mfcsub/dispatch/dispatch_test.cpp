// Message maps: every entry kind reaches its handler with the message's arguments and gives
// Windows the handler's result; controls' notifications are offered to the control first;
// commands travel view, frame, application; controls made by the layer are theirs from the
// first message of their creation.
#include <afxcmn.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// A message in the application range that reaches its handler only through the ON_MESSAGE entry;
// that handler's return value becomes the SendMessage result.
const UINT WM_TEST_USER = WM_APP + 7;
const UINT nIdButton = 101;
const UINT nIdCombo = 102;
const UINT nIdList = 103;
const UINT nIdListBox = 104;
// Command ids for the routing test: nIdViewCommand is mapped by the view, the frame and the
// application, so only the first target in the route may run; nIdNobody is mapped by none.
const UINT nIdViewCommand = 201;
const UINT nIdFrameCommand = 202;
const UINT nIdAppCommand = 203;
const UINT nIdNobody = 204;

// Collects one entry per handler call, so a test compares the whole sequence of calls as a single
// string; tests clear it before each message they check.
std::string g_strLog;

void Log(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
// Formats into a 256-byte buffer, and vsnprintf cuts longer lines short. The ';' goes in only
// between entries, so one call leaves exactly its own text, for example "OnTimer(3)", and two
// calls leave "a;b".
void Log(const char* pszFormat, ...)
{
    char szLine[256];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(szLine, sizeof(szLine), pszFormat, args);
    va_end(args);
    if (!g_strLog.empty())
        g_strLog += ';';
    g_strLog += szLine;
}

// The parent also maps NM_CUSTOMDRAW for this control's id; the reflection entry here makes the
// control take the notification first, and the test expects the parent's handler not to run.
class CReflectingList : public CListCtrl
{
protected:
    // NM_CUSTOMDRAW is a negative code, so it is logged as a signed int (-12). The result written
    // here is what the parent's sender gets back.
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
    {
        Log("list.OnCustomDraw(%d)", static_cast<int>(pNMHDR->code));
        *pResult = CDRF_NOTIFYITEMDRAW;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingList, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CReflectingList::OnCustomDraw)
END_MESSAGE_MAP()

// An owner-drawn list box with its own keyboard and background handling.
class COwnList : public CListBox
{
public:
    // When FALSE, the key and erase handlers return without calling CListBox, so the native list
    // box behaviour never happens; the test runs both values.
    BOOL m_bCallBase = FALSE;
    int m_nMeasured = 0;
    // Starts at 0xFFFF so that a measured id of 0 can be told apart from no measuring at all.
    UINT m_nMeasuredId = 0xFFFF;
    // Copied from m_bInCreate in MeasureItem: TRUE only if WM_MEASUREITEM arrived while Create had
    // not yet returned.
    BOOL m_bMeasuredBeforeCreateReturned = FALSE;
    // Set by the test just before Create and cleared just after it.
    BOOL m_bInCreate = FALSE;

    // The height of 37 is read back through GetItemHeight(0), which shows that this object, and
    // not a default, answered the measuring.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        ++m_nMeasured;
        m_nMeasuredId = lpMIS->CtlID;
        m_bMeasuredBeforeCreateReturned = m_bInCreate;
        lpMIS->itemHeight = 37;
    }
    // Draws nothing; the tests check only measuring, keys and erasing.
    void DrawItem(LPDRAWITEMSTRUCT) override {}

protected:
    // With the base not called, VK_DOWN leaves the selection where it was; with it called, the
    // selection moves from index 0 to 1.
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Log("listbox.OnKeyDown(%u,%u)", nChar, nRepCnt);
        if (m_bCallBase)
            CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    // Returning TRUE without the base tells Windows the background is erased, so nothing is
    // painted into the DC.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        Log("listbox.OnEraseBkgnd");
        return m_bCallBase ? CListBox::OnEraseBkgnd(pDC) : TRUE;
    }
    // The parent maps LBN_SELCHANGE for nIdListBox as well; the reflected entry takes it, so only
    // this entry is logged.
    afx_msg void OnSelChange() { Log("listbox.OnSelChange"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnList, CListBox)
    ON_WM_KEYDOWN()
    ON_WM_ERASEBKGND()
    ON_CONTROL_REFLECT(LBN_SELCHANGE, &COwnList::OnSelChange)
END_MESSAGE_MAP()

class CTestView : public CWnd
{
public:
    CButton m_button;
    CComboBox m_combo;
    CReflectingList m_list;
    COwnList m_listBox;
    // Created in SetUp, before any colour message, and returned by OnCtlColor for every control.
    CBrush m_brush;

protected:
    // Returning the base's value lets creation go on; a return of -1 would make Create fail.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        Log("OnCreate(%s)", lpcs->lpszName);
        return CWnd::OnCreate(lpcs);
    }
    // CPoint carries signed coordinates, so points left of or above the window show as negative
    // numbers.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { Log("OnLButtonDown(%u,%ld,%ld)", nFlags, point.x, point.y); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) { Log("OnMouseMove(%u,%ld,%ld)", nFlags, point.x, point.y); }
    afx_msg void OnTimer(UINT_PTR nIDEvent) { Log("OnTimer(%u)", static_cast<UINT>(nIDEvent)); }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT) { Log("OnChar(%c,%u)", static_cast<char>(nChar), nRepCnt); }
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam) { Log("OnSysCommand(%u,%ld)", nID, static_cast<long>(lParam)); }
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus) { Log("OnShowWindow(%d,%u)", bShow, nStatus); }
    afx_msg HCURSOR OnQueryDragIcon()
    {
        Log("OnQueryDragIcon");
        // WM_QUERYDRAGICON's test case expects 0x1234 as the SendMessage result, showing that the
        // handler's returned handle reaches the sender.
        return reinterpret_cast<HCURSOR>(static_cast<INT_PTR>(0x1234));
    }
    // pWnd is compared with &m_button, which only matches when the framework hands over the
    // button's own object. nCtlColor is CTLCOLOR_STATIC (6) or CTLCOLOR_BTN (3) in the tests.
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd* pWnd, UINT nCtlColor)
    {
        Log("OnCtlColor(%u,%s)", nCtlColor, pWnd == &m_button ? "button" : "other");
        return m_brush;
    }
    afx_msg LRESULT OnTestUser(WPARAM wParam, LPARAM lParam)
    {
        Log("OnTestUser(%d,%d)", static_cast<int>(wParam), static_cast<int>(lParam));
        return 4711;
    }
    afx_msg void OnButton() { Log("OnButton"); }
    afx_msg void OnComboSelEndOk() { Log("OnComboSelEndOk"); }
    // Logs *pResult before writing it, so the log shows the value the dispatch starts with (0);
    // the 5 written here becomes the WM_NOTIFY result.
    afx_msg void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult)
    {
        Log("OnListDblClk(%d,%d)", static_cast<int>(pNMHDR->idFrom), static_cast<int>(*pResult));
        *pResult = 5;
    }
    // Expected never to run, because the list control's reflection handler takes NM_CUSTOMDRAW
    // first.
    afx_msg void OnListCustomDraw(NMHDR*, LRESULT*) { Log("parent.OnListCustomDraw"); }
    afx_msg void OnListBoxSelChange() { Log("parent.OnListBoxSelChange"); }
    afx_msg void OnViewCommand() { Log("view.OnViewCommand"); }
    DECLARE_MESSAGE_MAP()
};

// The map holds both the view's own window messages and notifications from its children, matched
// by control id and notification code.
BEGIN_MESSAGE_MAP(CTestView, CWnd)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_CHAR()
    ON_WM_SYSCOMMAND()
    ON_WM_SHOWWINDOW()
    ON_WM_QUERYDRAGICON()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_TEST_USER, &CTestView::OnTestUser)
    ON_BN_CLICKED(nIdButton, &CTestView::OnButton)
    ON_CBN_SELENDOK(nIdCombo, &CTestView::OnComboSelEndOk)
    ON_NOTIFY(NM_DBLCLK, nIdList, &CTestView::OnListDblClk)
    ON_NOTIFY(NM_CUSTOMDRAW, nIdList, &CTestView::OnListCustomDraw)
    ON_CONTROL(LBN_SELCHANGE, nIdListBox, &CTestView::OnListBoxSelChange)
    ON_COMMAND(nIdViewCommand, &CTestView::OnViewCommand)
END_MESSAGE_MAP()

class CTestApp : public CWinApp
{
protected:
    afx_msg void OnAppCommand() { Log("app.OnAppCommand"); }
    DECLARE_MESSAGE_MAP()
};

// nIdViewCommand is also mapped here, but the view should get it first; ID_HELP goes to the
// framework's own handler.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(nIdAppCommand, &CTestApp::OnAppCommand)
    ON_COMMAND(nIdViewCommand, &CTestApp::OnAppCommand)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd
{
public:
    CTestView m_view;
    // Offers each command to the view first; only when the view does not handle it does the
    // frame's base routing run, which the tests show reaches the frame's map and then the
    // application. pHandlerInfo is passed on unchanged, so a query finds the target without
    // calling it.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_view.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    afx_msg void OnFrameCommand() { Log("frame.OnFrameCommand"); }
    afx_msg void OnViewCommand() { Log("frame.OnViewCommand"); }
    void PostNcDestroy() override {} // a member of the fixture, not on the heap
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND(nIdFrameCommand, &CTestFrame::OnFrameCommand)
    ON_COMMAND(nIdViewCommand, &CTestFrame::OnViewCommand)
END_MESSAGE_MAP()

class DispatchTest : public ::testing::Test
{
protected:
    // The log is cleared at the start and again at the end, so entries made during creation, such
    // as the view's OnCreate, never show up in a test. The brush exists before any control that
    // might ask for colours.
    void SetUp() override
    {
        g_strLog.clear();
        ASSERT_TRUE(m_frame.CreateEx(0, NULL, "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, NULL, NULL));
        CTestView& view = m_frame.m_view;
        view.m_brush.CreateSolidBrush(RGB(1, 2, 3));
        ASSERT_TRUE(view.Create(NULL, "View", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_frame,
                                AFX_IDW_PANE_FIRST));
        ASSERT_TRUE(view.m_button.Create("Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20),
                                         &view, nIdButton));
        ASSERT_TRUE(view.m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 30, 80, 120), &view,
                                        nIdCombo));
        ASSERT_TRUE(view.m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(100, 0, 200, 100), &view, nIdList));
        g_strLog.clear();
    }
    // Destroying the frame destroys the view and its controls as well; the frame's empty
    // PostNcDestroy keeps this member object from being deleted.
    void TearDown() override { m_frame.DestroyWindow(); }

    // Sent, not posted, so the return value is the handler's result for the same message.
    LRESULT Send(UINT nMsg, WPARAM wParam, LPARAM lParam) { return m_frame.m_view.SendMessage(nMsg, wParam, lParam); }

    // Declared before the frame, so the application object exists before any window is made; it is
    // the last stop of command routing.
    CTestApp m_app;
    CTestFrame m_frame;
};

TEST_F(DispatchTest, WindowMessagesReachTheirHandlersWithTheirArgumentsAndResults)
{
    CTestView& view = m_frame.m_view;
    // Given as wParam to the colour messages and released after the loop.
    HDC hDC = ::GetDC(view.m_hWnd);
    // Each case is a message with its parameters, the log text its handler must produce and the
    // result the sender must get back.
    const struct
    {
        const char* pszName;
        UINT nMsg;
        WPARAM wParam;
        LPARAM lParam;
        const char* pszLog;
        LRESULT lResult;
    } cases[] = {
        // Coordinates are signed: a captured drag reports points left of and above the window.
        {"mouse", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, -7), "OnLButtonDown(1,-5,-7)", 0},
        {"move", WM_MOUSEMOVE, 0, MAKELPARAM(30, 40), "OnMouseMove(0,30,40)", 0},
        {"timer", WM_TIMER, 3, 0, "OnTimer(3)", 0},
        {"char", WM_CHAR, 'x', 2, "OnChar(x,2)", 0},
        {"syscommand", WM_SYSCOMMAND, SC_CLOSE, 9, "OnSysCommand(61536,9)", 0},
        {"show", WM_SHOWWINDOW, TRUE, SW_PARENTOPENING, "OnShowWindow(1,3)", 0},
        {"drag icon", WM_QUERYDRAGICON, 0, 0, "OnQueryDragIcon", 0x1234},
        {"user message", WM_TEST_USER, 12, 34, "OnTestUser(12,34)", 4711},
        {"static colour", WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(view.m_button.m_hWnd),
         "OnCtlColor(6,button)", reinterpret_cast<LRESULT>(static_cast<HBRUSH>(view.m_brush))},
        {"button colour", WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(view.m_combo.m_hWnd),
         "OnCtlColor(3,other)", reinterpret_cast<LRESULT>(static_cast<HBRUSH>(view.m_brush))},
    };
    // The log is cleared for each case, so each check sees only that message's handler; the case
    // name identifies a failing one.
    for (const auto& c : cases) {
        g_strLog.clear();
        LRESULT lResult = Send(c.nMsg, c.wParam, c.lParam);
        EXPECT_EQ(c.pszLog, g_strLog) << c.pszName;
        EXPECT_EQ(c.lResult, lResult) << c.pszName;
    }
    ::ReleaseDC(view.m_hWnd, hDC);
}

TEST_F(DispatchTest, CreateHandlerSeesTheCreation)
{
    CTestView view;
    EXPECT_TRUE(view.Create(NULL, "Second", WS_CHILD, CRect(0, 0, 10, 10), &m_frame, 5));
    EXPECT_EQ("OnCreate(Second)", g_strLog);
    // The object is mapped permanently from inside Create, and not only once Create has returned.
    EXPECT_EQ(&view, CWnd::FromHandlePermanent(view.m_hWnd));
    view.DestroyWindow();
    // DestroyWindow detaches the object, which leaves m_hWnd NULL.
    EXPECT_EQ(NULL, view.m_hWnd);
}

TEST_F(DispatchTest, ControlNotificationsReachTheParentsMap)
{
    CTestView& view = m_frame.m_view;
    // BM_CLICK makes the button itself send BN_CLICKED to its parent, the view.
    view.m_button.SendMessage(BM_CLICK);
    EXPECT_EQ("OnButton", g_strLog);

    g_strLog.clear();
    Send(WM_COMMAND, MAKEWPARAM(nIdCombo, CBN_SELENDOK), reinterpret_cast<LPARAM>(view.m_combo.m_hWnd));
    EXPECT_EQ("OnComboSelEndOk", g_strLog);

    g_strLog.clear();
    // The header names the list's window, its id and the code; the dispatch uses these to find the
    // handler.
    NMHDR hdr = {view.m_list.m_hWnd, nIdList, static_cast<UINT>(NM_DBLCLK)};
    LRESULT lResult = Send(WM_NOTIFY, nIdList, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_EQ("OnListDblClk(103,0)", g_strLog) << "the result starts at 0";
    EXPECT_EQ(5, lResult);

    g_strLog.clear();
    // BN_DOUBLECLICKED comes from the same id but does not match the BN_CLICKED entry, so nothing
    // runs.
    Send(WM_COMMAND, MAKEWPARAM(nIdButton, BN_DOUBLECLICKED), reinterpret_cast<LPARAM>(view.m_button.m_hWnd));
    EXPECT_EQ("", g_strLog) << "another notification code of the same control";
}

TEST_F(DispatchTest, ReflectedNotificationsReachTheControlAndNotTheParent)
{
    CTestView& view = m_frame.m_view;
    NMLVCUSTOMDRAW cd = {};
    // hwndFrom must be the list's own window, so that the dispatch can find the control object to
    // reflect to.
    cd.nmcd.hdr = {view.m_list.m_hWnd, nIdList, static_cast<UINT>(NM_CUSTOMDRAW)};
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    LRESULT lResult = Send(WM_NOTIFY, nIdList, reinterpret_cast<LPARAM>(&cd));
    EXPECT_EQ("list.OnCustomDraw(-12)", g_strLog);
    EXPECT_EQ(CDRF_NOTIFYITEMDRAW, lResult) << "the control's result is the parent's";

    // LBS_NOTIFY makes the list box send LBN_SELCHANGE at all; the test then sends that
    // notification itself.
    ASSERT_TRUE(view.m_listBox.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                                      CRect(0, 150, 100, 250), &view, nIdListBox));
    g_strLog.clear();
    Send(WM_COMMAND, MAKEWPARAM(nIdListBox, LBN_SELCHANGE), reinterpret_cast<LPARAM>(view.m_listBox.m_hWnd));
    EXPECT_EQ("listbox.OnSelChange", g_strLog);
}

TEST_F(DispatchTest, CommandsGoToViewThenFrameThenApplication)
{
    const struct
    {
        UINT nID;
        const char* pszLog;
        BOOL bHandled;
    } cases[] = {
        {nIdViewCommand, "view.OnViewCommand", TRUE}, // the frame and the app map it too
        {nIdFrameCommand, "frame.OnFrameCommand", TRUE},
        {nIdAppCommand, "app.OnAppCommand", TRUE},
        {nIdNobody, "", FALSE},
        {ID_HELP, "", TRUE}, // the framework's own handler, which does nothing
    };
    for (const auto& c : cases) {
        g_strLog.clear();
        // lParam 0 marks the WM_COMMAND as a command and not a control's notification.
        m_frame.SendMessage(WM_COMMAND, MAKEWPARAM(c.nID, 0), 0);
        EXPECT_EQ(c.pszLog, g_strLog) << c.nID;
        // This call runs the handler a second time; that second entry is not checked, because the
        // log was compared before it.
        EXPECT_EQ(c.bHandled, m_frame.OnCmdMsg(c.nID, CN_COMMAND, NULL, NULL)) << c.nID;
    }
    // A non-null handler info turns OnCmdMsg into a query: it fills in pTarget and returns TRUE
    // without calling the handler.
    AFX_CMDHANDLERINFO info = {};
    g_strLog.clear();
    EXPECT_TRUE(m_frame.OnCmdMsg(nIdAppCommand, CN_COMMAND, NULL, &info));
    EXPECT_EQ(&m_app, info.pTarget);
    EXPECT_EQ("", g_strLog) << "asking for the handler does not call it";
}

TEST_F(DispatchTest, OwnerDrawnListBoxMeasuresThroughItsObjectDuringCreation)
{
    CTestView& view = m_frame.m_view;
    COwnList& list = view.m_listBox;
    // Lets MeasureItem record whether it ran before Create returned.
    list.m_bInCreate = TRUE;
    // Id 0, as the navigation list has: found as the window being created, not by its id.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 150, 100, 250),
                            &view, 0));
    list.m_bInCreate = FALSE;
    EXPECT_EQ(1, list.m_nMeasured);
    // The reported id is the 0 given to Create, which was the id the window was found by.
    EXPECT_EQ(0u, list.m_nMeasuredId);
    EXPECT_TRUE(list.m_bMeasuredBeforeCreateReturned);
    EXPECT_EQ(37, list.GetItemHeight(0));
    EXPECT_EQ(&list, CWnd::FromHandlePermanent(list.m_hWnd));
}

TEST_F(DispatchTest, ControlKeyAndEraseHandlersReplaceTheNativeOnesUnlessTheyCallTheBase)
{
    CTestView& view = m_frame.m_view;
    COwnList& list = view.m_listBox;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 150, 100, 250),
                            &view, nIdListBox));
    list.AddString("one");
    list.AddString("two");
    list.AddString("three");
    // A memory DC with its own bitmap, so the erase result can be read back pixel by pixel without
    // touching the screen.
    HDC hScreen = ::GetDC(NULL);
    HDC hMemDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 100, 100);
    ::SelectObject(hMemDC, hBitmap);
    const COLORREF crMarker = RGB(255, 0, 0);

    for (BOOL bCallBase : {FALSE, TRUE}) {
        list.m_bCallBase = bCallBase;
        // Starts each pass from index 0, so VK_DOWN can move it to 1 only when the base runs.
        list.SetCurSel(0);
        g_strLog.clear();
        list.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
        EXPECT_EQ("listbox.OnKeyDown(40,1)", g_strLog);
        EXPECT_EQ(bCallBase ? 1 : 0, list.GetCurSel()) << "base called: " << bCallBase;

        // The rectangle is filled with the marker colour; the native erase paints over it, while
        // the handler alone leaves it red.
        CRect rc(0, 0, 100, 100);
        ::SetBkColor(hMemDC, crMarker);
        ::ExtTextOutA(hMemDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
        g_strLog.clear();
        LRESULT lResult = list.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hMemDC));
        // The native erasing asks the parent for its colours.
        EXPECT_EQ(0u, g_strLog.find("listbox.OnEraseBkgnd")) << g_strLog;
        // Nonzero either way: the handler returns TRUE, and the base erase reports success.
        EXPECT_NE(0, lResult);
        EXPECT_EQ(!bCallBase, ::GetPixel(hMemDC, 5, 5) == crMarker) << "base called: " << bCallBase;
    }
    ::DeleteDC(hMemDC);
    ::DeleteObject(hBitmap);
    ::ReleaseDC(NULL, hScreen);
}

TEST_F(DispatchTest, TemporaryObjectsStandForWindowsWithoutOne)
{
    // Made through the Windows API, so no object of this layer exists for it.
    HWND hStatic = ::CreateWindowExA(0, "STATIC", "plain", WS_CHILD, 0, 0, 10, 10, m_frame.m_view.m_hWnd,
                                     reinterpret_cast<HMENU>(77), NULL, NULL);
    // GetDlgItem has to make a temporary object to stand for the static control.
    CWnd* pTemp = m_frame.m_view.GetDlgItem(77);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hStatic, pTemp->m_hWnd);
    // A temporary object is never entered into the permanent map.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hStatic));
    EXPECT_EQ(&m_frame.m_view, pTemp->GetParent()) << "the parent's own object";
    EXPECT_EQ(&m_frame, m_frame.m_view.m_button.GetParentFrame());
    // Made outside any message: a message handled in between does not free it.
    Send(WM_TIMER, 1, 0);
    // Asking again returns the same temporary object, not a new one.
    EXPECT_EQ(pTemp, CWnd::FromHandle(hStatic));
    CString strText;
    pTemp->GetWindowText(strText);
    EXPECT_STREQ("plain", strText);
    // Frees the temporary objects; the window they stood for keeps existing.
    AfxDeleteTempMap();
    EXPECT_TRUE(::IsWindow(hStatic)) << "freeing the temporary leaves the window alone";
}

TEST(RuntimeClassTest, RecordsNameBaseAndFactory)
{
    EXPECT_STREQ("CListCtrl", RUNTIME_CLASS(CListCtrl)->m_lpszClassName);
    // IsDerivedFrom walks the base chain upwards only, so the reverse question is false.
    EXPECT_TRUE(RUNTIME_CLASS(CFrameWnd)->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(RUNTIME_CLASS(CWnd)->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd)));
    CFrameWnd* pFrame = new CFrameWnd;
    EXPECT_TRUE(pFrame->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CFrameWnd)->CreateObject()) << "dynamic only, no factory";
    delete pFrame;
}
} // namespace
