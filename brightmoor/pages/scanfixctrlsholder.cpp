/*
 * Runs the Scan & Fix page, a check list with one row per registry area. Its ticked rows combine
 * into the area value that the scan dialog is given. The scan fills the page's error list while
 * OnArea marks each row's progress, and UpdateCounts turns the records into per-row selected/total
 * counts. FixErrors asks the user, passes the selected records to the backup manager, and releases
 * the ones it fixed. It then either reports the result or posts the close that was held. The
 * areaRows table ties rows, names and area values together, so every row loop, AreaToRow and
 * RowToArea all follow its order.
 */
#include "pages/scanfixctrlsholder.h"

#include "backup/backupmanager.h"
#include "closerequest.h"
#include "core/areas.h"
#include "core/registryerror.h"
#include "dialogs/detailsdialog.h"
#include "dialogs/repairdlg.h"
#include "dialogs/scandialog.h"
#include "pages/pagecontrols.h"
#include "resource.h"

namespace
{
// Pairs a row's label with the area value that GetSelectedAreas ORs in and AreaToRow matches.
struct AreaRow
{
    LPCTSTR pszName;
    UINT nArea;
};

// In the scan order: row i shows the i-th area that a scan runs.
const AreaRow areaRows[] = {
    {"Application paths entries", AREA_APP_PATHS},
    {"COM object entries", AREA_COM_OBJECTS},
    {"File associations entries", AREA_FILE_ASSOC},
    {"Services & Drivers entries", AREA_SERVICES},
    {"Windows Fonts entries", AREA_FONTS},
    {"Help files entries", AREA_HELP_FILES},
    {"Shared Dll entries", AREA_SHARED_DLLS},
    {"Startup programs entries", AREA_STARTUP},
    {"Uninstall entries", AREA_UNINSTALL},
};
// Derived from the table, so adding an entry extends every loop over the rows.
const int nAreaRows = sizeof(areaRows) / sizeof(areaRows[0]);

struct AreaColumn
{
    LPCTSTR pszHeading;
    int nWidth;
};

// Headings and pixel widths, inserted left to right, so an entry's index is its column number.
const AreaColumn areaColumns[] = {
    {"Sections to scan", 200},
    {"Errors", 70},
    {"Details", 161},
};

// These must match the positions of the headings in areaColumns.
const int nErrorsColumn = 1;
const int nDetailsColumn = 2;

// This changes the cursor of the main window's class, not of one window, so it lasts until
// FixErrors sets the arrow back.
void SetMainWindowCursor(LPCTSTR pszCursor)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    ::SetClassLongPtrA(pMainWnd ? pMainWnd->GetSafeHwnd() : NULL, GCLP_HCURSOR,
                       reinterpret_cast<LONG_PTR>(::LoadCursorA(NULL, pszCursor)));
}
} // namespace

CScanFixCtrlsHolder::CScanFixCtrlsHolder()
{
    m_hIcon = LoadPageIcon(IDI_SCANFIX);
}

// The error list goes first (it is the last member), with every record left in it.
CScanFixCtrlsHolder::~CScanFixCtrlsHolder() = default;

HICON CScanFixCtrlsHolder::GetIcon()
{
    return m_hIcon;
}

CString CScanFixCtrlsHolder::GetTitle()
{
    return "Scan & Fix";
}

CString CScanFixCtrlsHolder::GetDescription()
{
    return "Select the areas you would like to be scanned for errors.";
}

void CScanFixCtrlsHolder::Create(CWnd* pParent, CPoint& ptOrigin)
{
    CRect rcCategoriesStatic(7, 4, 300, 20);
    CRect rcCategoriesList(5, 22, 438, 197);
    CRect rcNoteStatic(7, 240, 438, 260);
    CRect rcScanButton(230, 205, 335, 230);
    CRect rcFixButton(340, 205, 438, 230);
    CRect* pRects[] = {&rcCategoriesStatic, &rcCategoriesList, &rcNoteStatic, &rcScanButton,
                       &rcFixButton};
    // The rectangles are page-relative. Shifting by ptOrigin places them inside the parent.
    for (CRect* pRect : pRects)
        pRect->OffsetRect(ptOrigin);

    m_stLabel.Create("Select registry area(s) to scanning:", WS_CHILD | SS_LEFT,
                     rcCategoriesStatic, pParent, IDC_AREA_LABEL);
    m_stLabel.SetFont(GetCachedFont(FONT_BOLD), TRUE);

    // Columns go in before rows, so cells 1 and 2 of each row exist for SetCell.
    CreateCheckList(m_lstAreas, rcCategoriesList, pParent, IDC_AREA_LIST);
    int nColumn = 0;
    for (const AreaColumn& column : areaColumns)
        m_lstAreas.InsertColumn(nColumn++, column.pszHeading, LVCFMT_LEFT, column.nWidth);
    for (int nRow = 0; nRow < nAreaRows; ++nRow)
        m_lstAreas.InsertItem(nRow, areaRows[nRow].pszName);

    m_stNote.Create("NOTE: Double click on selected area to view errors details.", WS_CHILD,
                    rcNoteStatic, pParent, IDC_SCANFIX_NOTE);
    m_stNote.SetFont(GetCachedFont(FONT_NORMAL), TRUE);
    m_btnScan.Create("Scan selected", WS_CHILD | BS_PUSHBUTTON, rcScanButton, pParent,
                     IDC_SCAN_SELECTED);
    m_btnScan.SetFont(GetCachedFont(FONT_BOLD), TRUE);
    m_btnFix.Create("Fix errors", WS_CHILD | BS_PUSHBUTTON, rcFixButton, pParent,
                    IDC_FIX_ERRORS);
    m_btnFix.SetFont(GetCachedFont(FONT_BOLD), TRUE);
    // Fix stays disabled until a scan ends with at least one record.
    m_btnFix.EnableWindow(FALSE);

    // Every row starts as (0/0) and "Not checked", and every row starts ticked.
    ResetColumns();
    CheckAll();

    AddCtrl(&m_stLabel);
    AddCtrl(&m_btnScan);
    AddCtrl(&m_btnFix);
    AddCtrl(&m_lstAreas);
    AddCtrl(&m_stNote);
}

void CScanFixCtrlsHolder::ResetColumns()
{
    for (int nRow = 0; nRow < nAreaRows; ++nRow) {
        SetCell(nRow, nErrorsColumn, "(0/0)");
        SetCell(nRow, nDetailsColumn, "Not checked");
    }
}

void CScanFixCtrlsHolder::CheckAll()
{
    for (int nRow = 0; nRow < nAreaRows; ++nRow)
        m_lstAreas.SetCheck(nRow, TRUE);
}

UINT CScanFixCtrlsHolder::GetSelectedAreas()
{
    UINT nAreas = 0;
    // For example, only the first and third rows ticked gives AREA_APP_PATHS | AREA_FILE_ASSOC.
    for (int nRow = 0; nRow < nAreaRows; ++nRow) {
        if (m_lstAreas.GetCheck(nRow))
            nAreas |= areaRows[nRow].nArea;
    }
    return nAreas;
}

void CScanFixCtrlsHolder::SetCell(int nRow, int nColumn, const CString& strText)
{
    if (m_lstAreas.GetItemText(nRow, nColumn) != strText)
        m_lstAreas.SetItemText(nRow, nColumn, strText);
}

int CScanFixCtrlsHolder::AreaToRow(UINT nArea)
{
    // This is a linear search of the table. It returns -1 when the area has no row, and
    // UpdateCounts skips such records.
    for (int nRow = 0; nRow < nAreaRows; ++nRow) {
        if (areaRows[nRow].nArea == nArea)
            return nRow;
    }
    return -1;
}

UINT CScanFixCtrlsHolder::RowToArea(int nRow)
{
    // An out-of-range row asserts in debug builds and yields 0 as the area.
    if (nRow < 0 || nRow >= nAreaRows) {
        ASSERT(FALSE);
        return 0;
    }
    return areaRows[nRow].nArea;
}

void CScanFixCtrlsHolder::ScanSelected()
{
    // The previous scan's records and cell texts are dropped first, so the new scan starts from
    // empty. Highlighting is off while the modal dialog runs and comes back on after it closes.
    m_lstErrors.Clear();
    ResetColumns();
    m_lstAreas.SetHighlightErrors(FALSE);
    CScanDialog dlg(&m_lstErrors, NULL);
    // Only the ticked areas are passed to the scan.
    dlg.SetAreas(GetSelectedAreas());
    dlg.SetPage(this);
    dlg.DoModal();
    m_lstAreas.SetHighlightErrors(TRUE);
}

void CScanFixCtrlsHolder::OnArea(UINT nArea, BOOL bBegin, BOOL bStopRequested)
{
    // A nonzero area is one row's begin or end. Area 0 stands for the whole scan, and its begin
    // changes nothing.
    if (nArea != 0) {
        int nRow = AreaToRow(nArea);
        if (bBegin)
            SetCell(nRow, nDetailsColumn, "Scanning...");
        else
            SetCell(nRow, nDetailsColumn, bStopRequested ? "Cancelled" : "Finished");
        return;
    }
    // The end of the whole scan comes after the last record was added.
    if (!bBegin)
        m_btnFix.EnableWindow(m_lstErrors.GetCount() > 0);
}

void CScanFixCtrlsHolder::UpdateCounts()
{
    // Per-row tallies start at zero, so a row with no records shows (0/0).
    int ErrorsCount[nAreaRows] = {};
    int SelectedCount[nAreaRows] = {};
    {
        // The scan's worker may still be adding records.
        CErrorList::CReadLock lock(m_lstErrors);
        for (CRegistryError* pError : m_lstErrors.GetList()) {
            int nRow = AreaToRow(pError->GetArea());
            // A record of no row is no count's: never a write outside the arrays.
            if (nRow < 0)
                continue;
            ++ErrorsCount[nRow];
            if (pError->IsSelected())
                ++SelectedCount[nRow];
        }
    }
    for (int nRow = 0; nRow < nAreaRows; ++nRow) {
        CString strCount;
        // For example, a row with 3 records of which 2 are selected shows (2/3).
        strCount.Format("(%d/%d)", SelectedCount[nRow], ErrorsCount[nRow]);
        SetCell(nRow, nErrorsColumn, strCount);
    }
}

void CScanFixCtrlsHolder::ShowAreaDetails()
{
    // Only the first selected row is shown. With no row selected, nothing happens.
    POSITION pos = m_lstAreas.GetFirstSelectedItemPosition();
    if (!pos)
        return;
    int nRow = m_lstAreas.GetNextSelectedItem(pos);
    CDetailsDialog dlg(RowToArea(nRow), &m_lstErrors, NULL);
    dlg.DoModal();
    // The dialog works on the same error list, so the counts are redone after it closes.
    UpdateCounts();
}

void CScanFixCtrlsHolder::FixErrors()
{
    // This is a reference to the live list. Records released below leave it, so its size
    // afterwards counts only what remains.
    const CErrorList::ErrorSequence& lstErrors = m_lstErrors.GetList();
    int nSelected = 0;
    for (CRegistryError* pError : lstErrors) {
        if (pError->IsSelected())
            ++nSelected;
    }

    CString strQuestion;
    // Reports the total number of records and the number selected, for example 12 and 5.
    strQuestion.Format("Your computer have %d errors. You selected %d errors.\n"
                       "Are you want fix it now? Please confirm.",
                       static_cast<int>(lstErrors.size()), nSelected);
    if (PageMessageBox(strQuestion, "Clearwell", MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;

    SetMainWindowCursor(IDC_WAIT);
    CRepairDlg dlgRepair(NULL);
    dlgRepair.DoModal();

    // The records are repaired in the list's order; each repaired one then leaves the list. A
    // close asked for meanwhile ends the repair after the group of records in hand: every
    // deletion so far is in the session's file, and the program closes once this returns.
    std::vector<CRegistryError*> selected;
    // The selected records are copied out first because releasing a fixed record changes the list
    // being walked.
    for (CRegistryError* pError : lstErrors) {
        if (pError->IsSelected())
            selected.push_back(pError);
    }
    std::vector<BOOL> fixed;
    // fixed is read below with one flag per entry of selected, in the same order. The callback
    // tells the manager whether a close was requested.
    GetBackupManager()->FixErrors(selected, fixed, [] { return PollCloseRequest() != FALSE; });
    int nFixed = 0;
    for (size_t i = 0; i < selected.size(); ++i) {
        if (fixed[i]) {
            // Only fixed records are released. The others stay in the list for another try.
            selected[i]->Release();
            ++nFixed;
        }
    }
    SetMainWindowCursor(IDC_ARROW);

    // The report is shown only when no close is being held.
    if (!IsCloseHeld()) {
        CString strReport;
        strReport.Format("%d of %d erros are fixed succesfully.", nFixed, nSelected);
        PageMessageBox(strReport, "Clearwell", MB_ICONINFORMATION);
    } else if (CWnd* pMainWnd = AfxGetMainWnd()) {
        // A request taken while the repair looked for one is carried out once this returns: a
        // log-off's messages are sent, not queued, and the frame is not disabled here, so
        // nothing else would bring the close back.
        pMainWnd->PostMessage(WM_CLOSE);
    }

    // Fix stays enabled only while records remain.
    m_btnFix.EnableWindow(!lstErrors.empty());
    UpdateCounts();
    m_lstAreas.SetHighlightErrors(TRUE);
}
