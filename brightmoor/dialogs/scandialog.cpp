#include "dialogs/scandialog.h"

#include "closerequest.h"
#include "core/errorlist.h"
#include "scan/registryscanner.h"
#include "exmfc_dc.h"
#include "gdiobjectcache.h"
#include "pages/scanfixctrlsholder.h"
#include "resource.h"

namespace
{
const int nBackgroundWidth = 386;
const int nBackgroundHeight = 205;
const COLORREF crBorder = RGB(26, 105, 185);
// The periodic taking of the scan's events; its message comes after input and painting. Four
// times a second is enough to follow the path, and every taking and repaint slows the scan's
// worker (measured: under a tenth at this period, several times that at ten a second).
const UINT_PTR nHandOverTimer = 1;
const UINT nHandOverPeriod = 250;
} // namespace

IMPLEMENT_DYNAMIC(CScanDialog, CDialog)

BEGIN_MESSAGE_MAP(CScanDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_SCAN_PROGRESS, &CScanDialog::OnScanProgress)
    ON_MESSAGE(WM_SCAN_FINISHED, &CScanDialog::OnScanFinished)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CScanDialog::CScanDialog(CErrorList* pTarget, CWnd* pParent)
    : CDialog(IDD_SCAN_DIALOG, pParent), m_pPage(NULL), m_nAreas(0), m_bRunning(FALSE),
      m_bCancelled(FALSE), m_nLastErrorCount(0), m_pTarget(pTarget)
{
    m_bmpBanner.LoadBitmap(IDB_SCAN_BANNER);
    m_bmpTile.LoadBitmap(IDB_PATTERN);
}

CScanDialog::~CScanDialog()
{
    // The scanner's worker calls this dialog until it ends.
    if (m_bRunning)
        GetScanner()->Stop();
    GetScanner()->Join();
}

void CScanDialog::SetAreas(UINT nAreas)
{
    m_nAreas = nAreas;
}

void CScanDialog::SetPage(CScanFixCtrlsHolder* pPage)
{
    m_pPage = pPage;
}

int CScanDialog::GetPeakPendingEvents() const
{
    return m_queue.GetPeakPending();
}

void CScanDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CScanDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bRunning = TRUE;
    m_bCancelled = FALSE;
    BuildBackground();
    SetDlgItemText(IDC_SCAN_STATUS, "Scanning....");
    GetDlgItem(IDC_STATISTIC_GROUP)->SetFont(GetCachedFont(FONT_BOLD), TRUE);
    GetDlgItem(IDC_CURRENT_KEY_GROUP)->SetFont(GetCachedFont(FONT_BOLD), TRUE);
    GetDlgItem(IDCANCEL)->SetFont(GetCachedFont(FONT_BOLD), TRUE);
    GetDlgItem(IDC_SCAN_STATUS)->SetFont(GetCachedFont(FONT_LARGE_BOLD), TRUE);

    // The queue and its timer come first: when no worker can be started the whole scan runs
    // inside Scan, here, and its events wait for the modal loop.
    m_queue.SetReceiver(this, WM_SCAN_PROGRESS);
    SetTimer(nHandOverTimer, nHandOverPeriod);
    CRegistryScanner* pScanner = GetScanner();
    pScanner->SetAreas(m_nAreas);
    pScanner->SetObserver(this);
    pScanner->Scan(m_pTarget, TRUE);

    MoveWindow(0, 0, nBackgroundWidth, nBackgroundHeight, TRUE);
    CenterWindow(AfxGetMainWnd());
    return FALSE;
}

void CScanDialog::BuildBackground()
{
    HDC hScreenDC = ::GetDC(NULL);
    m_bmpBackground.DeleteObject();
    m_bmpBackground.CreateBitmap(nBackgroundWidth, nBackgroundHeight, 1,
                                 ::GetDeviceCaps(hScreenDC, BITSPIXEL), NULL);
    ::ReleaseDC(NULL, hScreenDC);

    CMemDC BackDC(NULL, &m_bmpBackground);
    CMemDC BannerDC(NULL, &m_bmpBanner);
    CDCStateGuard Saver(&BackDC, TRUE);

    CBrush BackBrush(&m_bmpTile);
    CRect rcBack(0, 0, nBackgroundWidth, nBackgroundHeight);
    BackDC.FillRect(&rcBack, &BackBrush);

    BITMAP bmBanner = {};
    m_bmpBanner.GetBitmap(&bmBanner);
    BackDC.BitBlt(0, 0, bmBanner.bmWidth, bmBanner.bmHeight, &BannerDC, 0, 0, SRCCOPY);

    CPen BorderPen(PS_INSIDEFRAME, 2, crBorder);
    BackDC.SelectStockObject(NULL_BRUSH);
    BackDC.SelectObject(&BorderPen);
    BackDC.Rectangle(&rcBack);
    BackDC.MoveTo(0, bmBanner.bmHeight);
    BackDC.LineTo(nBackgroundWidth, bmBanner.bmHeight);
    Saver.Restore();

    m_brBackground.DeleteObject();
    m_brBackground.CreatePatternBrush(&m_bmpBackground);
}

BOOL CScanDialog::OnEraseBkgnd(CDC* pDC)
{
    CMemDC BackDC(pDC, &m_bmpBackground);
    BITMAP bmBack = {};
    m_bmpBackground.GetBitmap(&bmBack);
    pDC->BitBlt(0, 0, bmBack.bmWidth, bmBack.bmHeight, &BackDC, 0, 0, SRCCOPY);
    return TRUE;
}

HBRUSH CScanDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkMode(TRANSPARENT);
    AlignBrushWithParent(pDC, pWnd, this);
    return m_brBackground;
}

void CScanDialog::OnProgress()
{
    m_queue.PushProgress(GetScanner()->GetCurrentPath());
}

void CScanDialog::OnArea(UINT nArea, BOOL bBegin)
{
    BOOL bStopRequested = GetScanner()->IsStopRequested();
    m_queue.PushArea(nArea, bBegin, bStopRequested);
    if (nArea == 0 && !bBegin)
        m_queue.PostMarked(WM_SCAN_FINISHED);
}

LRESULT CScanDialog::OnScanProgress(WPARAM wParam, LPARAM lParam)
{
    if (!m_queue.IsMarked(wParam, lParam))
        return Default();
    TakeEvents(FALSE);
    return 1;
}

// The end of the scan is an event of the queue like the others; this message only makes sure
// that it is taken at once.
LRESULT CScanDialog::OnScanFinished(WPARAM wParam, LPARAM lParam)
{
    return OnScanProgress(wParam, lParam);
}

void CScanDialog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != nHandOverTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    TakeEvents(TRUE);
}

void CScanDialog::TakeEvents(BOOL bRearm)
{
    CScanEventQueue::EventSequence events = m_queue.TakeAll(bRearm);
    for (const CScanEventQueue::Event& event : events) {
        if (event.bProgress) {
            ShowProgress(event.strPath);
            continue;
        }
        // A record is added after the progress of its key: recount before the row ends.
        if (!event.bBegin)
            ShowErrorCount(FALSE);
        m_pPage->OnArea(event.nArea, event.bBegin, event.bStopRequested);
        if (event.nArea == 0 && !event.bBegin) {
            // The worker still posts its wake-up after this event: the dialog may end only once
            // the worker has, which is a moment away.
            GetScanner()->Join();
            m_bRunning = FALSE;
            ShowFinished();
            if (IsCloseHeld())
                EndDialog(IDCANCEL);
            return;
        }
    }
    // The program is to close: the scan stops as by "Stop", and the dialog ends at its end.
    if (m_bRunning && !m_bCancelled && IsCloseHeld())
        OnCancel();
}

void CScanDialog::ShowProgress(const CString& strPath)
{
    SetDlgItemText(IDC_CURRENT_KEY, strPath);
    CString strText;
    strText.Format("Keys: %d", GetScanner()->GetKeyCount());
    SetDlgItemText(IDC_KEY_COUNT, strText);
    strText.Format("Values: %d", GetScanner()->GetValueCount());
    SetDlgItemText(IDC_VALUE_COUNT, strText);
    ShowErrorCount(TRUE);
}

void CScanDialog::ShowErrorCount(BOOL bAlways)
{
    int nCount = m_pTarget->GetCount();
    BOOL bChanged = nCount != m_nLastErrorCount;
    if (bAlways || bChanged) {
        CString strText;
        strText.Format("Errors: %d", nCount);
        SetDlgItemText(IDC_ERROR_COUNT, strText);
    }
    if (bChanged) {
        m_nLastErrorCount = nCount;
        m_pPage->UpdateCounts();
    }
}

void CScanDialog::ShowFinished()
{
    KillTimer(nHandOverTimer);
    SetDlgItemText(IDCANCEL, "Close");
    SetDlgItemText(IDC_SCAN_STATUS, m_bCancelled ? "Cancelled" : "Finished");
}

void CScanDialog::OnOK()
{
}

void CScanDialog::OnCancel()
{
    if (m_bRunning) {
        m_bCancelled = TRUE;
        GetScanner()->Stop();
        return;
    }
    CDialog::OnCancel();
}
