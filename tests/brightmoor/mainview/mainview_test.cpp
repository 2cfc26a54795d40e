// The main frame and view in this process: the navigation list and the page switch, the caption
// buttons, dragging, and the composed background against the layout of the window.
#include "clearwelltest.h"
#include "filefixture.h"
#include "mainfrm.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <cstring>

// The program's objects linked into this test read the settings before main and write them back
// after it, and keep a Backup folder beside the program: built before them and ended after them.
clearwelltest::ProgramObjectsFixture theProgramObjectsFixture __attribute__((init_priority(101)));

namespace
{
// The child id under which the frame's view is found (see SetUp).
const int nPaneID = 0xE900;

// Every message that reached the view's procedure through SendMessage on this thread.
std::vector<WPARAM> g_vecSelectPages;
// Set in SetUp; the hook records only messages sent to this window.
HWND g_hWatchedView = NULL;

// A WH_CALLWNDPROC hook sees each message sent on the hooked thread before the window procedure
// does. Only WM_SELECT_PAGE to the view is recorded, with its page index in wParam, so a test can
// count how many page switches one click causes. The message is always passed on to the next hook.
LRESULT CALLBACK WatchSentMessages(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pMsg->hwnd == g_hWatchedView && pMsg->message == WM_SELECT_PAGE)
        g_vecSelectPages.push_back(pMsg->wParam);
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

// The pixels of a bitmap resource of this program, top-down.
struct BitmapPixels
{
    // GetDIBits is asked for 32-bit BI_RGB rows. The negative height requests a top-down DIB, so
    // row 0 is the bitmap's top, matching Pixel's y.
    explicit BitmapPixels(UINT nID)
    {
        HBITMAP hBitmap = ::LoadBitmapA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(nID));
        BITMAP bm = {};
        ::GetObjectA(hBitmap, sizeof(bm), &bm);
        nWidth = bm.bmWidth;
        nHeight = bm.bmHeight;
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = nWidth;
        bmi.bmiHeader.biHeight = -nHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        // One DWORD per pixel; the vector must be sized before GetDIBits writes into it.
        vecPixels.resize(static_cast<size_t>(nWidth) * nHeight);
        HDC hDC = ::GetDC(NULL);
        ::GetDIBits(hDC, hBitmap, 0, nHeight, vecPixels.data(), &bmi, DIB_RGB_COLORS);
        ::ReleaseDC(NULL, hDC);
        ::DeleteObject(hBitmap);
    }
    COLORREF Pixel(int x, int y) const
    {
        // A 32-bit BI_RGB pixel is 0x00RRGGBB, while a COLORREF is 0x00BBGGRR, so the channels are
        // pulled out and repacked: 0x00FF8000 becomes RGB(255, 128, 0).
        DWORD dw = vecPixels[static_cast<size_t>(y) * nWidth + x];
        return RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
    }
    int nWidth = 0;
    int nHeight = 0;
    std::vector<DWORD> vecPixels;
};

class MainViewTest : public ::testing::Test
{
protected:
    // The hook is installed only after the frame is created and shown, so page switches made
    // during creation are not recorded. The final Pump lets the first paint and any posted
    // messages finish before a test starts.
    void SetUp() override
    {
        m_pFrame = new CMainFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, NULL, NULL));
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->CenterWindow();
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->UpdateWindow();
        m_hView = ::GetDlgItem(m_hFrame, nPaneID);
        m_hList = windriver::FindChild(m_hView, "ListBox");
        ASSERT_NE(nullptr, m_hList);
        g_hWatchedView = m_hView;
        g_vecSelectPages.clear();
        m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, WatchSentMessages, NULL, ::GetCurrentThreadId());
        Pump();
    }
    // Unhooks first, so messages from destruction are not recorded. The frame is destroyed only if
    // it still exists, since the close button test has already closed it.
    void TearDown() override
    {
        ::UnhookWindowsHookEx(m_hHook);
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        Pump();
    }

    // Handles this thread's messages for a while, as the message loop would.
    static void Pump(DWORD dwTime = 150)
    {
        // The loop runs at least once. The unsigned subtraction of tick counts stays right across
        // a wraparound of GetTickCount.
        DWORD dwStart = ::GetTickCount();
        do {
            MSG msg;
            while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
                // Frees MFC's temporary CWnd wrappers, as MFC's idle handling would.
                AfxDeleteTempMap();
            }
            ::Sleep(5);
        } while (::GetTickCount() - dwStart < dwTime);
    }

    // The casts to short keep negative coordinates, as used in the drag test, intact in the low
    // and high words. The messages are posted, so they are handled in queue order when Pump runs.
    static void PostMouse(HWND hWnd, UINT nMessage, int x, int y, WPARAM wFlags = 0)
    {
        ::PostMessageA(hWnd, nMessage, wFlags, MAKELPARAM(static_cast<short>(x), static_cast<short>(y)));
    }

    void ClickEntry(int nIndex)
    {
        // Entries are 50 pixels tall, so the press lands in the middle of entry nIndex: entry 3 is
        // clicked at y = 175 in list coordinates.
        PostMouse(m_hList, WM_LBUTTONDOWN, 92, nIndex * 50 + 25, MK_LBUTTON);
        PostMouse(m_hList, WM_LBUTTONUP, 92, nIndex * 50 + 25);
        Pump();
    }

    // The frame's own surface; pixels by view coordinates (the view covers the frame).
    windriver::Screenshot Capture()
    {
        ::RedrawWindow(m_hFrame, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // Lets the forced repaint and any work it posts finish before the capture.
        Pump(50);
        return windriver::CaptureWindow(m_hFrame);
    }
    static COLORREF At(const windriver::Screenshot& shot, int x, int y)
    {
        // A screenshot is in screen coordinates, so the frame's screen origin is added.
        return shot.Pixel(shot.rcScreen.left + x, shot.rcScreen.top + y);
    }
    // The header area: icon, title and description.
    static std::vector<COLORREF> Header(const windriver::Screenshot& shot)
    {
        // 445 by 75 pixels, read row by row; two headers are equal only if every pixel matches.
        std::vector<COLORREF> vec;
        for (int y = 110; y < 185; ++y)
            for (int x = 200; x < 645; ++x)
                vec.push_back(At(shot, x, y));
        return vec;
    }
    static int CountColour(const windriver::Screenshot& shot, const RECT& rc, COLORREF cr)
    {
        // Counts exact matches only; the tests use it to see whether any title pixel is drawn.
        int nCount = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                nCount += At(shot, x, y) == cr;
        return nCount;
    }
    // The view's children that belong to no page: the navigation list and the caption buttons.
    std::vector<HWND> PageControls() const
    {
        std::vector<HWND> vec;
        for (HWND hChild = ::GetWindow(m_hView, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            int nID = ::GetDlgCtrlID(hChild);
            // Every child except the list and the three caption buttons is kept, so the result is
            // the pages' controls.
            if (hChild != m_hList && nID != IDC_CLOSE_BUTTON && nID != IDC_MINIMIZE_BUTTON && nID != IDC_HELP_BUTTON)
                vec.push_back(hChild);
        }
        return vec;
    }
    int Selection() const { return windriver::GetListBoxSelection(m_hList); }

    CMainFrame* m_pFrame = NULL;
    HWND m_hFrame = NULL;
    HWND m_hView = NULL;
    HWND m_hList = NULL;
    HHOOK m_hHook = NULL;
};

// The colour of the header title, and the area where title pixels are counted.
const COLORREF crTitle = RGB(26, 103, 181);
const RECT rcTitle = {262, 110, 645, 150};

// The header of each page, by page index.
const struct
{
    // Indexed by page index, which is also the list entry index: clicking entry n must show
    // headers[n].
    const char* szTitle;
    const char* szDescription;
} headers[PAGE_COUNT] = {
    {"Scan & Fix", "Select the areas you would like to be scanned for errors."},
    {"IE Plugin Manager", "Select any of the installed Internet Explorer Plugins that you wish to remove."},
    {"Startup Program Manager", "Remove unwanted applications from starting when Windows Boots."},
    {"Uninstall Manager",
     "Remove applications that will not normally uninstall with your Add/Remove Programs section of Windows."},
    {"Backup & Restore",
     "Any repair operation is backed up. To undo the changes to your registry, select your session, and click "
     "Restore."},
    {"Options", "You can customize the program to your liking here"},
    {"About", "Information about this software"},
};

// The pixels of the header's texts (right of the icon, above the separator) that differ from the
// title and description drawn over the page-less background as the header shows them: the title
// in 31-pixel bold italic Arial at (262, 110), the description in 13-pixel Tahoma wrapped from
// x = 265 with its last line ending at y = 180.
int HeaderTextDifferences(const windriver::Screenshot& shotBackground, const windriver::Screenshot& shot,
                          const char* szTitle, const char* szDescription)
{
    // The page-less background is copied into a memory bitmap at view coordinates. The expected
    // texts are drawn over it, and the result is compared pixel by pixel with the shot.
    const RECT rcTexts = {256, 104, 645, 188};
    HDC hScreenDC = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreenDC);
    // The bitmap is made compatible with the screen DC rather than the memory DC, which would give
    // a monochrome bitmap.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreenDC, 650, 500);
    ::ReleaseDC(NULL, hScreenDC);
    HGDIOBJ hOldBitmap = ::SelectObject(hDC, hBitmap);
    for (int y = rcTexts.top; y < rcTexts.bottom; ++y)
        for (int x = rcTexts.left; x < rcTexts.right; ++x)
            ::SetPixel(hDC, x, y, shotBackground.Pixel(shotBackground.rcScreen.left + x, shotBackground.rcScreen.top + y));
    HFONT hTitle = ::CreateFontA(31, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY,
                                 0, "Arial");
    HFONT hDescription = ::CreateFontA(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                       ANTIALIASED_QUALITY, 0, "Tahoma");
    ::SetBkMode(hDC, TRANSPARENT);
    HGDIOBJ hOldFont = ::SelectObject(hDC, hTitle);
    ::SetTextColor(hDC, crTitle);
    ::TextOutA(hDC, 262, 110, szTitle, static_cast<int>(strlen(szTitle)));
    ::SelectObject(hDC, hDescription);
    ::SetTextColor(hDC, RGB(0, 0, 0));
    // DT_CALCRECT only measures. It keeps the width from 265 to 645 and returns the wrapped
    // height. The rectangle is then moved so that its bottom is 180: a measured height of 26 gives
    // top 154.
    RECT rcText = {265, 170, 645, 180};
    ::DrawTextA(hDC, szDescription, -1, &rcText, DT_WORDBREAK | DT_CALCRECT);
    rcText.top = 180 - (rcText.bottom - rcText.top);
    rcText.bottom = 180;
    ::DrawTextA(hDC, szDescription, -1, &rcText, DT_WORDBREAK);
    // Any differing pixel counts, so 0 means the header matches exactly.
    int nDifferent = 0;
    for (int y = rcTexts.top; y < rcTexts.bottom; ++y)
        for (int x = rcTexts.left; x < rcTexts.right; ++x)
            nDifferent += ::GetPixel(hDC, x, y) != shot.Pixel(shot.rcScreen.left + x, shot.rcScreen.top + y);
    ::SelectObject(hDC, hOldFont);
    ::SelectObject(hDC, hOldBitmap);
    ::DeleteObject(hTitle);
    ::DeleteObject(hDescription);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return nDifferent;
}

// Selecting PAGE_COUNT first gives a background with no page drawn. Entries are then clicked in a
// mixed order, each different from the one before.
TEST_F(MainViewTest, AClickOnAnotherEntrySendsOneSelectPageAndShowsThatPagesHeader)
{
    // The background under the header, without any page.
    ::SendMessageA(m_hView, WM_SELECT_PAGE, PAGE_COUNT, 0);
    windriver::Screenshot shotBackground = Capture();
    ::SendMessageA(m_hView, WM_SELECT_PAGE, PAGE_SCANFIX, 0);
    EXPECT_EQ(0, HeaderTextDifferences(shotBackground, Capture(), headers[PAGE_SCANFIX].szTitle,
                                       headers[PAGE_SCANFIX].szDescription))
        << "the first page's header";
    for (int nEntry : {3, 6, 1, 0, 2, 5, 4}) {
        SCOPED_TRACE(nEntry);
        g_vecSelectPages.clear();
        ClickEntry(nEntry);
        // The hook records only sent messages, so a single element means exactly one page switch
        // for the click.
        EXPECT_EQ(std::vector<WPARAM>{static_cast<WPARAM>(nEntry)}, g_vecSelectPages);
        EXPECT_EQ(nEntry, Selection());
        windriver::Screenshot shot = Capture();
        // Each shot is saved beside the test program for inspection.
        shot.SaveBmp(testsupport::ModuleFolder() + "\\page" + std::to_string(nEntry) + ".bmp");
        EXPECT_EQ(0, HeaderTextDifferences(shotBackground, shot, headers[nEntry].szTitle, headers[nEntry].szDescription))
            << headers[nEntry].szTitle;
    }
}

TEST_F(MainViewTest, TheCurrentEntryAndTheKeyboardChangeNothing)
{
    ClickEntry(2);
    std::vector<COLORREF> vecHeader = Header(Capture());
    g_vecSelectPages.clear();
    ClickEntry(2);
    ::SetFocus(m_hList);
    // The lParam of the WM_KEYUP messages sets the previous-state and transition bits that a real
    // key release carries.
    for (UINT nKey : {VK_DOWN, VK_UP, VK_HOME, VK_END, VK_NEXT}) {
        ::PostMessageA(m_hList, WM_KEYDOWN, nKey, 1);
        ::PostMessageA(m_hList, WM_KEYUP, nKey, 0xC0000001);
    }
    // Type-ahead would pick "Uninstall manager" and "About".
    ::PostMessageA(m_hList, WM_CHAR, 'U', 1);
    ::PostMessageA(m_hList, WM_CHAR, 'a', 1);
    // All the posted keys and characters are handled here, after the list has taken the focus.
    Pump();
    EXPECT_TRUE(g_vecSelectPages.empty());
    EXPECT_EQ(2, Selection());
    EXPECT_EQ(vecHeader, Header(Capture()));
}

TEST_F(MainViewTest, ASelectPageOutsideThePagesHidesEveryPageAndTheHeader)
{
    // One past the last page is still answered, with 1, and no page is shown.
    EXPECT_EQ(1, ::SendMessageA(m_hView, WM_SELECT_PAGE, PAGE_COUNT, 0));
    Pump();
    for (HWND hControl : PageControls())
        EXPECT_FALSE(::IsWindowVisible(hControl)) << ::GetDlgCtrlID(hControl);
    windriver::Screenshot shot = Capture();
    // No title-coloured pixel in the title area means the header is hidden.
    EXPECT_EQ(0, CountColour(shot, rcTitle, crTitle));
    // Back to a page: its header returns.
    ClickEntry(4);
    EXPECT_GT(CountColour(Capture(), rcTitle, crTitle), 0);
}

TEST_F(MainViewTest, DoubledAmpersandsShowOneAmpersand)
{
    // The selected entry's text lies on the white inside of its box: draw the text the user should
    // see the same way and compare.
    windriver::Screenshot shot = Capture();
    // The area that the first entry's text is drawn into, in view coordinates. The memory bitmap
    // covers only this area, filled white. The text is drawn with DT_NOPREFIX, so its single '&'
    // is shown as typed.
    const CRect rcText(47 + 4, 4 + 112, 175 + 4, 46 + 112);
    HDC hScreenDC = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreenDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreenDC, rcText.Width(), rcText.Height());
    ::ReleaseDC(NULL, hScreenDC);
    ::SelectObject(hDC, hBitmap);
    RECT rcFill = {0, 0, rcText.Width(), rcText.Height()};
    ::FillRect(hDC, &rcFill, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    HFONT hFont = ::CreateFontA(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                ANTIALIASED_QUALITY, 0, "Arial");
    ::SelectObject(hDC, hFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, RGB(54, 106, 179));
    ::DrawTextA(hDC, "Scan & Fix Errors", -1, &rcFill, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    int nDifferent = 0;
    for (int y = 0; y < rcText.Height(); ++y)
        for (int x = 0; x < rcText.Width(); ++x)
            nDifferent += ::GetPixel(hDC, x, y) != At(shot, rcText.left + x, rcText.top + y);
    EXPECT_EQ(0, nDifferent);
    ::DeleteDC(hDC);
    ::DeleteObject(hBitmap);
    ::DeleteObject(hFont);
}

TEST_F(MainViewTest, MinimisingAndRestoringKeepsThePage)
{
    ClickEntry(5);
    // The header of page 5 before minimising; it must be the same after restoring.
    std::vector<COLORREF> vecHeader = Header(Capture());
    windriver::Click(::GetDlgItem(m_hView, IDC_MINIMIZE_BUTTON));
    Pump();
    EXPECT_TRUE(::IsIconic(m_hFrame));
    ::ShowWindow(m_hFrame, SW_RESTORE);
    Pump();
    EXPECT_FALSE(::IsIconic(m_hFrame));
    EXPECT_EQ(5, Selection());
    EXPECT_EQ(vecHeader, Header(Capture()));
}

TEST_F(MainViewTest, TheHelpButtonWithoutTheHelpFileChangesNothing)
{
    char szFolder[MAX_PATH] = "";
    ::GetCurrentDirectoryA(sizeof(szFolder), szFolder);
    // The test needs the help file to be absent from the current folder; if it is there, the test
    // stops.
    ASSERT_FALSE(testsupport::FileExists(std::string(szFolder) + "\\Clearwell.pdf"));
    ClickEntry(1);
    RECT rcBefore;
    ::GetWindowRect(m_hFrame, &rcBefore);
    windriver::Click(::GetDlgItem(m_hView, IDC_HELP_BUTTON));
    // A longer pump gives the help command time to act before the checks.
    Pump(500);
    ASSERT_TRUE(::IsWindow(m_hFrame));
    RECT rcAfter;
    ::GetWindowRect(m_hFrame, &rcAfter);
    EXPECT_TRUE(::EqualRect(&rcBefore, &rcAfter));
    EXPECT_TRUE(::IsWindowVisible(m_hFrame));
    EXPECT_EQ(1, Selection());
}

TEST_F(MainViewTest, TheCloseButtonClosesTheFrame)
{
    windriver::Click(::GetDlgItem(m_hView, IDC_CLOSE_BUTTON));
    Pump();
    EXPECT_FALSE(::IsWindow(m_hFrame));
}

struct DragCase
{
    // yPress is the row pressed, in view coordinates; bDrags says whether that press must move the
    // frame.
    const char* szName;
    int yPress;
    bool bDrags;
};

TEST_F(MainViewTest, TheTopHundredRowsDragTheFrameUntilTheButtonIsReleased)
{
    // Rows 0 and 99 are the first and last rows that drag, and 100 is the first that does not. The
    // move of 40 right and 30 down must move the frame by exactly that and keep its 650 by 500
    // size.
    const DragCase cases[] = {{"row 0", 0, true}, {"row 99", 99, true}, {"row 100", 100, false}, {"row 300", 300, false}};
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Recentred so that each case starts from the same place.
        m_pFrame->CenterWindow();
        RECT rcStart;
        ::GetWindowRect(m_hFrame, &rcStart);
        PostMouse(m_hView, WM_LBUTTONDOWN, 300, c.yPress, MK_LBUTTON);
        PostMouse(m_hView, WM_MOUSEMOVE, 340, c.yPress + 30, MK_LBUTTON);
        Pump();
        RECT rcMoved;
        ::GetWindowRect(m_hFrame, &rcMoved);
        EXPECT_EQ(c.bDrags ? 40 : 0, rcMoved.left - rcStart.left);
        EXPECT_EQ(c.bDrags ? 30 : 0, rcMoved.top - rcStart.top);
        EXPECT_EQ(650, rcMoved.right - rcMoved.left);
        EXPECT_EQ(500, rcMoved.bottom - rcMoved.top);
        // While a drag is in progress, the view holds the mouse capture.
        EXPECT_EQ(c.bDrags ? m_hView : NULL, ::GetCapture());
        // Released far outside the window: the view has the mouse captured and gets it.
        PostMouse(m_hView, WM_LBUTTONUP, -200, 700);
        // A move after the release must not move the frame again.
        PostMouse(m_hView, WM_MOUSEMOVE, 100, 50);
        Pump();
        RECT rcEnd;
        ::GetWindowRect(m_hFrame, &rcEnd);
        EXPECT_TRUE(::EqualRect(&rcMoved, &rcEnd));
        EXPECT_EQ(nullptr, ::GetCapture());
    }
}

TEST_F(MainViewTest, ACaptionButtonPressStartsNoDrag)
{
    RECT rcStart;
    ::GetWindowRect(m_hFrame, &rcStart);
    HWND hButton = ::GetDlgItem(m_hView, IDC_MINIMIZE_BUTTON);
    // The minimise button lies in the top rows (its image is sampled at (610, 16) in the
    // background test), so a drag from the view there would move the frame.
    PostMouse(hButton, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    PostMouse(m_hView, WM_MOUSEMOVE, 300, 60, MK_LBUTTON);
    Pump();
    RECT rcEnd;
    ::GetWindowRect(m_hFrame, &rcEnd);
    EXPECT_TRUE(::EqualRect(&rcStart, &rcEnd));
    ::ReleaseCapture();
}

// The panel shows NOT(panel colour XOR tile) per channel.
COLORREF Tinted(COLORREF crTile)
{
    // Per channel, the result is the complement of panel XOR tile. For red, the panel is 100
    // (0x64): a tile value of 0 gives 155 (0x9B), and a tile value of 255 gives 100.
    const COLORREF crPanel = RGB(100, 161, 224);
    return RGB(~(GetRValue(crPanel) ^ GetRValue(crTile)) & 0xFF, ~(GetGValue(crPanel) ^ GetGValue(crTile)) & 0xFF,
               ~(GetBValue(crPanel) ^ GetBValue(crTile)) & 0xFF);
}

TEST_F(MainViewTest, TheBackgroundFollowsTheLayout)
{
    const COLORREF crBorder = RGB(26, 105, 185);
    const COLORREF crStrip = RGB(100, 161, 224);
    BitmapPixels tile(IDB_PATTERN), banner(IDB_UPPER_BANNER), separator(IDB_SEPARATOR), minimize(IDB_MINIMIZE),
        close(IDB_CLOSE), help(IDB_HELP);
    // Tile wraps x by the bitmap's width, so with 150, Tile(400, 300) reads column 100.
    ASSERT_EQ(150, tile.nWidth);
    // The tiling is anchored at the view's origin.
    auto Tile = [&](int x, int y) { return tile.Pixel(x % tile.nWidth, y % tile.nHeight); };
    windriver::Screenshot shot = Capture();
    shot.SaveBmp(testsupport::ModuleFolder() + "\\mainview.bmp");

    struct Sample
    {
        const char* szWhat;
        int x, y;
        COLORREF crExpected;
    };
    // Bitmap samples are offset from the view point by the image's origin: for example, the banner
    // at (100, 50) equals its pixel (98, 48), so it is drawn at (2, 2), and the separator's pixel
    // 107 at x 300 puts it at x 193.
    const Sample samples[] = {
        {"left border", 0, 250, crBorder},   {"left border, inner", 1, 250, crBorder},
        {"right border", 649, 250, crBorder}, {"top border", 325, 0, crBorder},
        {"bottom border", 325, 499, crBorder}, {"rule under the banner", 400, 102, crBorder},
        {"rule over the strip", 400, 474, crBorder}, {"panel edge", 192, 300, crBorder},
        {"status strip", 300, 486, crStrip}, {"status strip, left", 3, 480, crStrip},
        {"banner", 100, 50, banner.Pixel(98, 48)}, {"banner, right", 590, 90, banner.Pixel(588, 88)},
        {"minimise button", 610, 16, minimize.Pixel(10, 10)}, {"close button", 633, 16, close.Pixel(10, 10)},
        {"help button", 620, 70, help.Pixel(10, 14)},
        {"separator", 300, 190, separator.Pixel(107, 0)}, {"above the separator", 300, 189, Tile(300, 189)},
        {"tile", 400, 300, Tile(400, 300)}, {"tile, low right", 640, 465, Tile(640, 465)},
        {"panel above the list", 100, 107, Tinted(Tile(100, 107))},
        {"panel left of the list", 3, 300, Tinted(Tile(3, 300))},
    };
    for (const Sample& s : samples)
        EXPECT_EQ(s.crExpected, At(shot, s.x, s.y)) << s.szWhat << " at " << s.x << ", " << s.y;

    // The eight rows below the last entry are the list's own background: the panel, seamless.
    int nWrong = 0;
    // Seven entries of 50 pixels end at 112 + 350, so rows 462 to 469 lie just below the last
    // entry.
    for (int y = 112 + 350; y < 112 + 358; ++y)
        for (int x = 2; x < 191; ++x)
            nWrong += At(shot, x, y) != Tinted(Tile(x, y));
    EXPECT_EQ(0, nWrong);
}
} // namespace
