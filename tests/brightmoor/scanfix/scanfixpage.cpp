/*
 * Drives the Scan & Fix page of a running Clearwell through its window handles. Columns 1 and 2 of
 * the area list become Row values, and check marks and double clicks go to that list. The scan,
 * details and confirmation dialogs are found by polling the program's visible top-level windows
 * for a control that only that dialog has. A scan runs StartScan, then WaitForScanEnd, which waits
 * for the cancel button to read "Close", then CloseScan; Scan chains these and reads the dialog's
 * texts just before closing it. Red rows are judged from a screenshot of the main window.
 */
#include "scanfixpage.h"

#include "core/areas.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace scanfixtest
{
// The index in this table is the row on the page, and BaselineCounts maps an error's area back to
// its row by position here, so the order must match the list.
const UINT nRowAreas[nRows] = {AREA_APP_PATHS,  AREA_COM_OBJECTS, AREA_FILE_ASSOC,
                               AREA_SERVICES,   AREA_FONTS,       AREA_HELP_FILES,
                               AREA_SHARED_DLLS, AREA_STARTUP,    AREA_UNINSTALL};

std::ostream& operator<<(std::ostream& os, const Row& row)
{
    return os << "{" << row.strErrors << ", " << row.strDetails << "}";
}

std::vector<Row> UncheckedRows()
{
    // FinishedRows starts from this picture and overwrites only the scanned rows.
    return std::vector<Row>(nRows, Row{"(0/0)", "Not checked"});
}

HWND ScanFixPage::AreaList() const
{
    return m_app.Control(IDC_AREA_LIST);
}

std::vector<Row> ScanFixPage::Rows() const
{
    std::vector<Row> rows;
    for (int nRow = 0; nRow < nRows; ++nRow)
        rows.push_back({windriver::GetListViewText(AreaList(), nRow, 1),
                        windriver::GetListViewText(AreaList(), nRow, 2)});
    return rows;
}

void ScanFixPage::CheckRows(const std::vector<int>& vecRows)
{
    for (int nRow = 0; nRow < nRows; ++nRow) {
        // Rows not listed are unchecked, so an empty vector clears every check mark.
        bool bChecked = std::find(vecRows.begin(), vecRows.end(), nRow) != vecRows.end();
        windriver::SetListViewChecked(AreaList(), nRow, bChecked);
    }
}

bool ScanFixPage::IsFixEnabled() const
{
    return ::IsWindowEnabled(m_app.Control(IDC_FIX_ERRORS)) != FALSE;
}

bool ScanFixPage::IsRowRed(int nRow)
{
    HWND hList = AreaList();
    windriver::SelectListViewItem(hList, -1);
    RECT rcRow = windriver::GetListViewItemRect(hList, nRow);
    RECT rcList;
    ::GetClientRect(hList, &rcList);
    // The rectangle spans the row's height across the whole client width from x 0, so red text in
    // any column counts.
    POINT ptTopLeft = {0, rcRow.top};
    POINT ptBottomRight = {rcList.right, rcRow.bottom};
    ::ClientToScreen(hList, &ptTopLeft);
    ::ClientToScreen(hList, &ptBottomRight);
    RECT rcScreen = {ptTopLeft.x, ptTopLeft.y, ptBottomRight.x, ptBottomRight.y};
    // Tests beside this one show windows on the same display: keep the window on top while the
    // screen is read, and read it again when a row that should be red is not.
    ::SetWindowPos(m_app.Frame(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    bool bRed = false;
    // Up to four reads 200 ms apart, stopping at the first that finds red, so a row that is not
    // red costs about 800 ms.
    for (int nTry = 0; nTry < 4 && !bRed; ++nTry) {
        // Let the list repaint the row without its selection before the screen is read.
        ::RedrawWindow(hList, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        ::Sleep(200);
        bRed = CountPixels(m_app.CaptureMainWindow(), rcScreen, [](COLORREF cr) {
                   // A pixel is red when its red part is above 200 and green and blue are below
                   // 80; more than 20 such pixels mark the row red.
                   return GetRValue(cr) > 200 && GetGValue(cr) < 80 && GetBValue(cr) < 80;
               }) > 20;
    }
    ::SetWindowPos(m_app.Frame(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return bRed;
}

int CountPixels(const windriver::Screenshot& shot, const RECT& rcScreen,
                bool (*pfnAccept)(COLORREF cr))
{
    int nCount = 0;
    // Screen coordinates, half-open: the bottom and right edges are not read.
    for (int y = rcScreen.top; y < rcScreen.bottom; ++y) {
        for (int x = rcScreen.left; x < rcScreen.right; ++x) {
            if (pfnAccept(shot.Pixel(x, y)))
                ++nCount;
        }
    }
    return nCount;
}

HWND ScanFixPage::WaitForDialog(int nControlID) const
{
    HWND hFound = NULL;
    // Each poll walks the top-level windows in Z order from the top and takes the first visible
    // window of the program's process that has the control.
    windriver::WaitFor([&] {
        hFound = NULL;
        for (HWND hWnd = ::GetTopWindow(NULL); hWnd && !hFound; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
            DWORD dwProcessId = 0;
            ::GetWindowThreadProcessId(hWnd, &dwProcessId);
            if (dwProcessId == m_app.ProcessId() && ::IsWindowVisible(hWnd) &&
                ::GetDlgItem(hWnd, nControlID))
                hFound = hWnd;
        }
        return hFound != NULL;
    });
    // NULL when the wait ran out without a match.
    return hFound;
}

HWND ScanFixPage::StartScan()
{
    windriver::Click(m_app.Control(IDC_SCAN_SELECTED));
    // The status control tells the scan dialog apart from the details dialog, which is found by
    // IDC_DETAILS_LIST.
    return WaitForDialog(IDC_SCAN_STATUS);
}

bool ScanFixPage::WaitForScanEnd(HWND hDialog, DWORD dwTimeout) const
{
    // The cancel button's caption turning to "Close" is the only end signal used, so a stopped
    // scan ends the same way as a finished one.
    return windriver::WaitFor(
        [&] { return windriver::GetText(::GetDlgItem(hDialog, IDCANCEL)) == "Close"; }, dwTimeout);
}

bool ScanFixPage::CloseScan(HWND hDialog) const
{
    windriver::Click(::GetDlgItem(hDialog, IDCANCEL));
    return windriver::WaitForClose(hDialog);
}

bool ScanFixPage::Scan(const std::vector<int>& vecRows, ScanTexts* pTexts)
{
    CheckRows(vecRows);
    HWND hDialog = StartScan();
    // On false the dialog, if any, is left open.
    if (!hDialog || !WaitForScanEnd(hDialog))
        return false;
    // The texts are read before "Close", since they go with the dialog.
    if (pTexts)
        *pTexts = ReadScanDialog(hDialog);
    return CloseScan(hDialog);
}

HWND ScanFixPage::OpenDetails(int nRow)
{
    windriver::SelectListViewItem(AreaList(), nRow);
    windriver::DoubleClickListViewItem(AreaList(), nRow);
    return WaitForDialog(IDC_DETAILS_LIST);
}

std::string ScanFixPage::ClickFix(int nAnswer)
{
    windriver::Click(m_app.Control(IDC_FIX_ERRORS));
    // The box is found before it is answered, so that its close can be awaited afterwards.
    HWND hBox = windriver::WaitForWindow("#32770", "Clearwell", m_app.ProcessId());
    std::string strText = windriver::AnswerMessageBox("Clearwell", nAnswer, m_app.ProcessId());
    windriver::WaitForClose(hBox);
    return strText;
}

ScanTexts ReadScanDialog(HWND hDialog)
{
    auto Text = [hDialog](int nID) { return windriver::GetText(::GetDlgItem(hDialog, nID)); };
    // The order follows ScanTexts' fields: path, errors, keys, values, status, then the button's
    // caption.
    return {Text(IDC_CURRENT_KEY), Text(IDC_ERROR_COUNT), Text(IDC_KEY_COUNT),
            Text(IDC_VALUE_COUNT), Text(IDC_SCAN_STATUS), Text(IDCANCEL)};
}
} // namespace scanfixtest
