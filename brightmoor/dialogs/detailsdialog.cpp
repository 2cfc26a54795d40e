/*
 * Lists one area's errors from the shared error list in a checkbox list view, each row holding a
 * pointer to its error, and writes the checks back into each error's selection when the window is
 * destroyed. Rows start checked where the error is already selected, and the two buttons check or
 * clear every row. Because only OnDestroy stores the checks, any way of closing keeps them, Cancel
 * included.
 */
#include "dialogs/detailsdialog.h"

#include "core/areas.h"
#include "core/errorlist.h"
#include "core/registryerror.h"
#include "gdiobjectcache.h"
#include "resource.h"

#include <list>

namespace
{
struct AreaTitle
{
    UINT nArea;
    LPCTSTR pszTitle;
};

const AreaTitle areaTitles[] = {
    {AREA_APP_PATHS, "Errors details (Application Path)"},
    {AREA_SHARED_DLLS, "Errors details (Shared DLLs)"},
    {AREA_HELP_FILES, "Errors details (Help Files)"},
    {AREA_UNINSTALL, "Errors details (Uninstall List)"},
    {AREA_FILE_ASSOC, "Errors details (Files Associations)"},
    {AREA_SERVICES, "Errors details (Services & Drivers)"},
    {AREA_COM_OBJECTS, "Errors details (COM Objects)"},
    {AREA_STARTUP, "Errors details (Startup Programs)"},
    {AREA_FONTS, "Errors details (Fonts Entries)"},
};

// A linear search of the table; an area that is not in it gets no title text.
LPCTSTR TitleOf(UINT nArea)
{
    for (const AreaTitle& title : areaTitles) {
        if (title.nArea == nArea)
            return title.pszTitle;
    }
    return "";
}
} // namespace

IMPLEMENT_DYNAMIC(CDetailsDialog, CDialog)

BEGIN_MESSAGE_MAP(CDetailsDialog, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_SELECT_ALL, &CDetailsDialog::OnSelectAll)
    ON_BN_CLICKED(IDC_UNSELECT_ALL, &CDetailsDialog::OnUnselectAll)
END_MESSAGE_MAP()

CDetailsDialog::CDetailsDialog(UINT nArea, CErrorList* pErrorList, CWnd* pParent)
    : CDialog(IDD_DETAILS_DIALOG, pParent), m_nArea(nArea), m_pErrorList(pErrorList)
{
}

CDetailsDialog::~CDetailsDialog() = default;

void CDetailsDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DETAILS_LIST, m_lstErrors);
}

BOOL CDetailsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_lstErrors.SetExtendedStyle(m_lstErrors.GetExtendedStyle() | LVS_EX_CHECKBOXES |
                                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_lstErrors.InsertColumn(0, "Error location", LVCFMT_LEFT, 254);
    m_lstErrors.InsertColumn(1, "Error reason", LVCFMT_LEFT, 200);

    m_lstErrors.SetFont(GetCachedFont(FONT_NORMAL), TRUE);
    const int nBoldControls[] = {IDCANCEL, IDC_SELECT_ALL, IDC_UNSELECT_ALL, IDC_DETAILS_LABEL};
    for (int nID : nBoldControls)
        GetDlgItem(nID)->SetFont(GetCachedFont(FONT_BOLD), TRUE);

    // Copies the pointers only, not the errors, so each error must stay alive until OnDestroy
    // reads its row back.
    std::list<CRegistryError*> lstItems(m_pErrorList->GetList().begin(),
                                        m_pErrorList->GetList().end());
    CString strCaption = TitleOf(m_nArea);
    SetWindowText(strCaption);

    // nRow counts only the matching errors, so the rows stay contiguous when other areas are
    // interleaved: errors of areas A, B, A give rows 0 and 1.
    int nRow = 0;
    for (CRegistryError* pError : lstItems) {
        if (pError->GetArea() != m_nArea)
            continue;
        CString strLocation;
        CString strReason;
        pError->GetLocation(strLocation);
        pError->GetReason(strReason);
        m_lstErrors.InsertItem(nRow, strLocation);
        m_lstErrors.SetItemText(nRow, 1, strReason);
        // Lets OnDestroy map a row back to its error without searching the list again.
        m_lstErrors.SetItemData(nRow, reinterpret_cast<DWORD_PTR>(pError));
        if (pError->IsSelected())
            m_lstErrors.SetCheck(nRow, TRUE);
        ++nRow;
    }
    return FALSE;
}

void CDetailsDialog::CheckAll(BOOL bCheck)
{
    for (int nRow = 0; nRow < m_lstErrors.GetItemCount(); ++nRow)
        m_lstErrors.SetCheck(nRow, bCheck);
}

void CDetailsDialog::OnSelectAll()
{
    CheckAll(TRUE);
}

void CDetailsDialog::OnUnselectAll()
{
    CheckAll(FALSE);
}

void CDetailsDialog::OnDestroy()
{
    // Runs while the list control still exists and its checks can be read; every row, checked or
    // not, overwrites its error's selection.
    for (int nRow = 0; nRow < m_lstErrors.GetItemCount(); ++nRow) {
        CRegistryError* pError = reinterpret_cast<CRegistryError*>(m_lstErrors.GetItemData(nRow));
        pError->SetSelected(m_lstErrors.GetCheck(nRow));
    }
    CDialog::OnDestroy();
}
