/*
 * Draws the main window's content and routes its commands. A background bitmap of border, banner,
 * bottom panel and tinted navigation column is built at the client size. It is reused both for
 * erasing and, as a pattern brush, behind static controls. WM_SELECT_PAGE picks the current page:
 * only its controls are shown, and its icon, title and description are painted above the page
 * area. The top rows drag the frame, three bitmap buttons close, minimize or open help, and each
 * page's button and list notifications go to that page's own method.
 */
#include "mainview.h"

#include "exmfc_dc.h"
#include "exmfc_rect.h"
#include "mainfrm.h"
#include "resource.h"

#include <shellapi.h>

namespace
{
const COLORREF crBorder = RGB(26, 105, 185);
const COLORREF crPanel = RGB(100, 161, 224);
const COLORREF crTitle = RGB(26, 103, 181);
const COLORREF crDescription = RGB(0, 0, 0);
// Magenta pixels of the navigation strip become transparent when it is added to the image list.
const COLORREF crNavigationMask = RGB(255, 0, 255);

// Rows of the view that drag the frame.
const int nDragHeight = 100;

// Where the pages put their controls, and what a page switch repaints.
const CPoint ptPageOrigin(200, 200);
// The region invalidated on a page switch; it takes in the title at y 110 and the icon and
// description that OnPaint draws from x 205.
const CRect rcPageArea(200, 100, 650, 490);

struct NavigationEntry
{
    const char* szText; // "&&" shows one ampersand
    int nImage;         // in the navigation bitmap
};

// By page index.
const NavigationEntry navigationEntries[PAGE_COUNT] = {
    {"Scan && Fix Errors", 6}, {"IE plugins", 2},        {"Startup programs", 3},
    {"Uninstall manager", 0},  {"Backup && Restore", 5}, {"Options", 4},
    {"About", 1},
};

// Every page gets an origin of its own, the same for all.
template <class TPage>
void CreatePage(TPage& page, CWnd* pParent)
{
    CPoint ptOrigin(ptPageOrigin);
    page.Create(pParent, ptOrigin);
}

struct CaptionButton
{
    // A pointer to member, so one loop in OnCreate can create and load all three buttons.
    CBitmapButton CMainView::*pButton;
    UINT nID;
    CRect rc;
    UINT nIDUp;
    UINT nIDDown;
};
} // namespace

BEGIN_MESSAGE_MAP(CMainView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_HELP_BUTTON, &CMainView::OnHelpButton)
    ON_BN_CLICKED(IDC_CLOSE_BUTTON, &CMainView::OnCloseButton)
    ON_BN_CLICKED(IDC_MINIMIZE_BUTTON, &CMainView::OnMinimizeButton)
    ON_MESSAGE(WM_SELECT_PAGE, &CMainView::OnSelectPage)
    // Scan & Fix page
    ON_BN_CLICKED(IDC_SCAN_SELECTED, &CMainView::OnScanSelected)
    ON_BN_CLICKED(IDC_FIX_ERRORS, &CMainView::OnFixErrors)
    ON_NOTIFY(NM_DBLCLK, IDC_AREA_LIST, &CMainView::OnAreaListDblClk)

    // IE plug-ins page
    ON_BN_CLICKED(IDC_OPEN_HUSHVALE, &CMainView::OnOpenHushvale)
    ON_BN_CLICKED(IDC_UNREGISTER_PLUGIN, &CMainView::OnIEPluginUnregister)
    ON_BN_CLICKED(IDC_REMOVE_PLUGIN, &CMainView::OnIEPluginRemove)

    // Start-up programs page
    ON_BN_CLICKED(IDC_RUN_STARTUP, &CMainView::OnStartupRun)
    ON_BN_CLICKED(IDC_REMOVE_STARTUP, &CMainView::OnStartupRemove)

    // Uninstall page
    ON_BN_CLICKED(IDC_UNINSTALL_PROGRAM, &CMainView::OnUninstallProgram)
    ON_BN_CLICKED(IDC_REMOVE_UNINSTALL, &CMainView::OnUninstallRemove)

    // Backup & Restore page
    ON_CBN_SELENDOK(IDC_SESSION_COMBO, &CMainView::OnSessionSelEndOk)
    ON_CBN_SELCHANGE(IDC_SESSION_COMBO, &CMainView::OnSessionSelChange)
    ON_BN_CLICKED(IDC_RESTORE_SELECTED, &CMainView::OnRestoreSelected)

    // Options page
    ON_BN_CLICKED(IDC_AUTO_REPAIR, &CMainView::OnAutoRepairOption)
    ON_BN_CLICKED(IDC_AUTO_SHUTDOWN, &CMainView::OnAutoShutdownOption)
    ON_BN_CLICKED(IDC_SHOW_SPLASH, &CMainView::OnShowSplashOption)

END_MESSAGE_MAP()

CMainView::CMainView() : m_bDragging(0), m_nCurPage(PAGE_SCANFIX)
{
    m_bmpUpperBanner.LoadBitmap(IDB_UPPER_BANNER);
    m_bmpPattern.LoadBitmap(IDB_PATTERN);
    m_bmpSeparator.LoadBitmap(IDB_SEPARATOR);
    CBitmap NormalImages;
    NormalImages.LoadBitmap(IDB_NAVIGATION);
    // An empty list of 36 by 36 masked images; Add then cuts the strip into as many images as its
    // width holds.
    m_imlNavigation.Create(36, 36, ILC_COLOR24 | ILC_MASK, 0, 1);
    m_imlNavigation.Add(&NormalImages, crNavigationMask);
    // The image list keeps its own copy of the images, so the loaded strip is released at once.
    NormalImages.DeleteObject();
    // Heights here are in pixels (positive, so cell height), unlike the cache's point sizes; the
    // title is bold italic.
    m_fontTitle.CreateFont(31, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                           ANTIALIASED_QUALITY, 0, "Arial");
    m_fontDescription.CreateFont(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                 ANTIALIASED_QUALITY, 0, "Tahoma");
}

CMainView::~CMainView()
{
}

CCtrlsHolder* CMainView::GetPage(int nIndex)
{
    CCtrlsHolder* pages[PAGE_COUNT] = {&m_pageScanFix, &m_pageIEPlugins, &m_pageStartup,
                                       &m_pageUninstall, &m_pageBackup, &m_pageOptions,
                                       &m_pageAbout};
    // Built on each call in page-index order, the same order as navigationEntries. An index
    // outside 0 to PAGE_COUNT - 1 gives NULL, which OnPaint checks.
    return nIndex >= 0 && nIndex < PAGE_COUNT ? pages[nIndex] : NULL;
}

BOOL CMainView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // The frame creates the view with WS_BORDER; it is dropped so that the drawn 2-pixel border is
    // the only edge.
    cs.style &= ~WS_BORDER;
    // A window-colour class brush is registered, but OnEraseBkgnd paints the whole client from the
    // cached picture.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(NULL, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), NULL);
    return TRUE;
}

int CMainView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    CWnd::OnCreate(lpCreateStruct);

    const CaptionButton buttons[] = {
        {&CMainView::m_btnClose, IDC_CLOSE_BUTTON, CRect(623, 6, 644, 27), IDB_CLOSE, IDB_CLOSE_DOWN},
        {&CMainView::m_btnMinimize, IDC_MINIMIZE_BUTTON, CRect(600, 6, 621, 27), IDB_MINIMIZE,
         IDB_MINIMIZE_DOWN},
        {&CMainView::m_btnHelp, IDC_HELP_BUTTON, CRect(610, 56, 636, 93), IDB_HELP, IDB_HELP_DOWN},
    };
    for (const CaptionButton& button : buttons) {
        // Dereferences the member pointer on this view, giving m_btnClose, m_btnMinimize and
        // m_btnHelp in turn.
        CBitmapButton& btn = this->*button.pButton;
        // Owner-drawn with an empty caption: the up and pressed bitmaps loaded next are the
        // button's whole face.
        btn.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, button.rc, this, button.nID);
        btn.LoadBitmaps(button.nIDUp, button.nIDDown);
    }

    // Fixed-height owner-drawn rows that keep their strings. LBS_NOINTEGRALHEIGHT keeps the list
    // at exactly 112 to 470 even when its rows do not fill it.
    m_navList.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                         LBS_NOINTEGRALHEIGHT,
                     CRect(4, 112, 188, 470), this, 0);
    m_navList.SetImageList(&m_imlNavigation);
    m_navList.SetSelImageList(&m_imlNavigation);
    for (const NavigationEntry& entry : navigationEntries)
        m_navList.AddItem(entry.szText, entry.nImage);
    // Matches m_nCurPage's initial value, so the list and the page shown agree at start.
    m_navList.SetCurSel(PAGE_SCANFIX);

    // In member order. The pages' Create is no virtual of the base: each page has its own.
    CreatePage(m_pageStartup, this);
    CreatePage(m_pageUninstall, this);
    CreatePage(m_pageIEPlugins, this);
    CreatePage(m_pageBackup, this);
    CreatePage(m_pageOptions, this);
    CreatePage(m_pageAbout, this);
    CreatePage(m_pageScanFix, this);

    // Runs after every page is created, since it shows or hides the controls of all of them.
    ShowCurrentPage();
    return 1;
}

void CMainView::ShowCurrentPage()
{
    // The other pages are hidden after the current one is shown, in index order.
    for (int nIndex = 0; nIndex < PAGE_COUNT; ++nIndex) {
        // nIndex stays within 0 to PAGE_COUNT - 1, so GetPage never returns NULL in this loop.
        if (nIndex == m_nCurPage)
            GetPage(nIndex)->ShowCtrls();
        else
            GetPage(nIndex)->HideCtrls();
    }
}

LRESULT CMainView::OnSelectPage(WPARAM wParam, LPARAM)
{
    // wParam is taken as a page index; GetPage and navigationEntries use the same index order.
    m_nCurPage = static_cast<int>(wParam);
    // Erasing as well, so the previous page's title and description are cleared before OnPaint
    // draws the new ones.
    InvalidateRect(&rcPageArea, TRUE);
    ShowCurrentPage();
    return 1;
}

BOOL CMainView::OnEraseBkgnd(CDC* pDC)
{
    // Makes sure the cached picture matches the current client size before parts of it are copied.
    UpdateBackground();
    CClientRect rcClient(this);
    CMemDC BackDC(pDC, &m_bmpBack);
    pDC->BitBlt(rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height(), &BackDC,
                rcClient.left, rcClient.top, SRCCOPY);
    return TRUE;
}

void CMainView::UpdateBackground()
{
    CDC* pDC = GetDC();
    CClientRect rcClient(this);
    BITMAP bmInfo = {};
    // A bitmap of another size is discarded together with its brush, because the brush was made
    // from that bitmap.
    if (m_bmpBack.m_hObject && m_bmpBack.GetBitmap(&bmInfo) &&
        (bmInfo.bmWidth != rcClient.Width() || bmInfo.bmHeight != rcClient.Height())) {
        m_brBack.DeleteObject();
        m_bmpBack.DeleteObject();
    }
    // On the first call, or after the discard above, the picture is drawn once and kept.
    if (!m_bmpBack.m_hObject) {
        m_bmpBack.CreateCompatibleBitmap(pDC, rcClient.Width(), rcClient.Height());
        {
            CMemDC BackDC(pDC, &m_bmpBack);
            DrawBackground(&BackDC, rcClient);
        }
        // Made only after the memory DC's block has ended, so the brush takes the finished
        // picture.
        m_brBack.CreatePatternBrush(&m_bmpBack);
    }
    ReleaseDC(pDC);
}

void CMainView::DrawBackground(CDC* pDC, const CRect& rc)
{
    CDCStateGuard Saver(pDC, TRUE);
    BITMAP bmInfo = {};
    m_bmpUpperBanner.GetBitmap(&bmInfo);
    // The banner's height; the header line, the left column and the divider are all placed from
    // it.
    const int h = bmInfo.bmHeight;

    // Border along the inside of the edge, the tile everywhere within.
    CPen BorderPen(PS_INSIDEFRAME, 2, crBorder);
    CBrush Brush(&m_bmpPattern);
    pDC->SelectObject(&BorderPen);
    pDC->SelectObject(&Brush);
    // PS_INSIDEFRAME keeps the 2-pixel border inside rc, so the banner copied to (2, 2) begins
    // just inside it.
    pDC->Rectangle(&rc);

    {
        CMemDC dcUpperBanner(pDC, &m_bmpUpperBanner);
        pDC->BitBlt(2, 2, bmInfo.bmWidth, bmInfo.bmHeight, &dcUpperBanner, 0, 0, SRCCOPY);
    }

    // Left column: from just below the header line at h + 2 down to the bottom line, 190 wide from
    // x 2, so its right edge meets the divider at x 192.
    CRect rcLeft(rc.left + 2, rc.top + h + 3, rc.right, rc.bottom - 26);
    rcLeft.right = rcLeft.left + 190;
    CRect rcBottom(rc.left + 2, rc.top, rc.right - 2, rc.bottom - 2);
    // Bottom panel: the 24 rows above the 2-pixel border, for example y 474 to 498 for a 500-high
    // client, so its top meets the line at bottom - 26.
    rcBottom.top = rcBottom.bottom - 24;
    CBrush BottomBrush(crPanel);
    pDC->FillRect(&rcBottom, &BottomBrush);

    // Three lines with the border pen: under the banner, above the bottom panel, and the divider
    // between the column and the page area.
    pDC->MoveTo(0, h + 2);
    pDC->LineTo(rc.right, h + 2);
    pDC->MoveTo(0, rc.bottom - 26);
    pDC->LineTo(rc.right, rc.bottom - 26);
    pDC->MoveTo(192, h + 2);
    pDC->LineTo(192, rc.bottom - 26);

    // NOT(brush XOR pixel): white tile pixels give the panel colour, the watermark tints it.
    CBrush LeftBrush(crPanel);
    // A null pen leaves the column without an outline, so only the tint changes it.
    CPen LeftPen(PS_NULL, 0, RGB(0, 0, 0));
    pDC->SetROP2(R2_NOTXORPEN);
    pDC->SelectObject(&LeftBrush);
    pDC->SelectObject(&LeftPen);
    pDC->Rectangle(&rcLeft);
}

void CMainView::OnPaint()
{
    CPaintDC dc(this);
    CDCStateGuard Saver(&dc, TRUE);
    CCtrlsHolder* pPage = GetPage(m_nCurPage);
    // An out-of-range page leaves only the erased background.
    if (!pPage)
        return;
    ::DrawIconEx(dc, 205, 132, pPage->GetIcon(), 48, 48, 0, NULL, DI_NORMAL | DI_COMPAT);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(crTitle);
    dc.SelectObject(&m_fontTitle);
    dc.TextOut(262, 110, pPage->GetTitle());

    // The description grows upwards: its last line always ends at y = 180.
    dc.SetTextColor(crDescription);
    dc.SelectObject(&m_fontDescription);
    CString strDescription = pPage->GetDescription();
    CRect rcText(265, 170, 645, 180);
    // DT_CALCRECT only measures: it keeps the 380-pixel width and moves the bottom to fit the
    // wrapped lines.
    dc.DrawText(strDescription, &rcText, DT_WORDBREAK | DT_CALCRECT);
    // For example, a measured height of 39 places the text from y 141 to 180.
    rcText.top = 180 - rcText.Height();
    rcText.bottom = 180;
    dc.DrawText(strDescription, &rcText, DT_WORDBREAK);

    CMemDC dcSeparator(&dc, &m_bmpSeparator);
    // One row of the separator, 370 wide, drawn under the description.
    dc.BitBlt(193, 190, 370, 1, &dcSeparator, 0, 0, SRCCOPY);
}

void CMainView::OnLButtonDown(UINT, CPoint point)
{
    CClientRect rcDrag(this);
    rcDrag.bottom = rcDrag.top + nDragHeight;
    // Only a press in the top nDragHeight rows starts a drag; a press anywhere else is ignored
    // here.
    if (!rcDrag.PtInRect(point))
        return;
    m_ptDragStart = point;
    m_bDragging = 1;
    // The capture keeps mouse moves arriving even when the cursor leaves the view during the drag.
    SetCapture();
}

void CMainView::OnMouseMove(UINT, CPoint point)
{
    if (!m_bDragging)
        return;
    ClientToScreen(&point);
    // The frame's new corner is the cursor less the point that was pressed. Pressed at (40, 20)
    // with the cursor now at (540, 320) on screen, the frame goes to (500, 300).
    CPoint ptFrame(point.x - m_ptDragStart.x, point.y - m_ptDragStart.y);
    // The dynamic_cast gives NULL for any other kind of frame, which is then not moved.
    if (CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        pFrame->MoveTo(ptFrame);
}

void CMainView::OnLButtonUp(UINT, CPoint)
{
    if (!m_bDragging)
        return;
    // Only a drag started by OnLButtonDown releases the capture.
    m_bDragging = 0;
    ::ReleaseCapture();
}

HBRUSH CMainView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    // Static controls draw transparent text over the view's own picture, used as their brush;
    // other control kinds keep the default colours.
    pDC->SetBkMode(TRANSPARENT);
    AlignBrushWithParent(pDC, pWnd, this);
    return m_brBack;
}

void CMainView::OnCloseButton()
{
    // Posted rather than sent, so the frame's OnClose, which holds the request while a page is
    // busy, runs after this click handler returns.
    GetParentFrame()->PostMessage(WM_CLOSE, 0, 0);
}

void CMainView::OnMinimizeButton()
{
    // Minimizes the frame, which carries the whole window, not just this child view.
    GetParentFrame()->ShowWindow(SW_MINIMIZE);
}

void CMainView::OnHelpButton()
{
    // A bare name: the shell looks in the current folder; a missing file changes nothing.
    ::ShellExecuteA(NULL, "open", "Clearwell.pdf", "", "", SW_SHOWNORMAL);
}

// Forwarders of the pages' commands, one group per page.
// Scan & Fix page
void CMainView::OnScanSelected()
{
    m_pageScanFix.ScanSelected();
}

void CMainView::OnFixErrors()
{
    m_pageScanFix.FixErrors();
    // The repairs just made belong in the Backup & Restore page's list of actions.
    m_pageBackup.FillActions();
}

void CMainView::OnAreaListDblClk(NMHDR*, LRESULT*)
{
    m_pageScanFix.ShowAreaDetails();
}

// IE plug-ins page
void CMainView::OnOpenHushvale()
{
    m_pageIEPlugins.OpenHushvale();
}

void CMainView::OnIEPluginUnregister()
{
    m_pageIEPlugins.UnregisterSelected();
}

void CMainView::OnIEPluginRemove()
{
    m_pageIEPlugins.RemoveSelected();
}

// Start-up programs page
void CMainView::OnStartupRun()
{
    m_pageStartup.RunSelected();
}

void CMainView::OnStartupRemove()
{
    m_pageStartup.RemoveSelected();
}

// Uninstall page
void CMainView::OnUninstallProgram()
{
    m_pageUninstall.UninstallSelected();
}

void CMainView::OnUninstallRemove()
{
    m_pageUninstall.RemoveSelected();
}

// Backup & Restore page
void CMainView::OnSessionSelEndOk()
{
    m_pageBackup.FillActions();
}

// The selection also changes without a choice that ends in CBN_SELENDOK (a dropped list left
// with Escape keeps the item that the arrows reached): the actions listed, and restored, must
// always be those of the session shown.
void CMainView::OnSessionSelChange()
{
    m_pageBackup.FillActions();
}

void CMainView::OnRestoreSelected()
{
    m_pageBackup.RestoreSelected();
}

// Options page
void CMainView::OnAutoRepairOption()
{
    m_pageOptions.UpdateAutoRepair();
}

void CMainView::OnAutoShutdownOption()
{
    m_pageOptions.UpdateAutoShutdown();
}

void CMainView::OnShowSplashOption()
{
    m_pageOptions.UpdateShowSplash();
}

