// The Scan & Fix page of a running Clearwell, as its user works it: check rows, scan through the
// scan dialog, open an area's details, repair; and what the page shows.
#pragma once

#include "clearwelltest.h"

#include <string>
#include <vector>

namespace scanfixtest
{
const int nRows = 9;
// The rows of the page, in the scan order, and their area bits.
extern const UINT nRowAreas[nRows];

struct Row
{
    std::string strErrors;
    std::string strDetails;
    bool operator==(const Row& other) const
    {
        return strErrors == other.strErrors && strDetails == other.strDetails;
    }
};
std::ostream& operator<<(std::ostream& os, const Row& row);

// The rows after a reset.
std::vector<Row> UncheckedRows();

struct ScanTexts;

class ScanFixPage
{
public:
    explicit ScanFixPage(clearwelltest::Clearwell& app) : m_app(app) {}

    HWND AreaList() const;
    std::vector<Row> Rows() const;
    // Checks exactly the given rows.
    void CheckRows(const std::vector<int>& vecRows);
    bool IsFixEnabled() const;
    // Whether the row's text is painted red (a screenshot of the list; the row is deselected
    // first, so that no selection colour hides it).
    bool IsRowRed(int nRow);

    // "Scan selected": the scan dialog once it shows; NULL when none came.
    HWND StartScan();
    // Waits until the dialog offers "Close".
    bool WaitForScanEnd(HWND hDialog, DWORD dwTimeout = 60000) const;
    // "Close", and the dialog's end.
    bool CloseScan(HWND hDialog) const;
    // A whole scan of the rows, from the check marks to "Close"; the dialog's texts as the scan
    // ended, when asked for.
    bool Scan(const std::vector<int>& vecRows, ScanTexts* pTexts = nullptr);

    // A double click on the row; the details dialog once it shows, NULL when none came.
    HWND OpenDetails(int nRow);

    // "Fix errors": the confirmation's text (answered with nAnswer), empty when none came.
    std::string ClickFix(int nAnswer);

private:
    HWND WaitForDialog(int nControlID) const;

    clearwelltest::Clearwell& m_app;
};

// How many pixels of the screen rectangle of the shot the test accepts.
int CountPixels(const windriver::Screenshot& shot, const RECT& rcScreen,
                bool (*pfnAccept)(COLORREF cr));

// The texts of the scan dialog's path, error, key and value controls and its status line.
struct ScanTexts
{
    std::string strPath, strErrors, strKeys, strValues, strStatus, strButton;
};
ScanTexts ReadScanDialog(HWND hDialog);
} // namespace scanfixtest
