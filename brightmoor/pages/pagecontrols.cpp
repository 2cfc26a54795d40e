/*
 * Helpers shared by the check-list pages: building the list, counting its ticked rows, and asking
 * the user before acting on them.
 */
#include "pages/pagecontrols.h"

void CreateCheckList(CListCtrl& list, const CRect& rc, CWnd* pParent, UINT nID)
{
    list.Create(WS_CHILD | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, rc, pParent, nID);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT |
                          LVS_EX_GRIDLINES);
    list.SetFont(GetCachedFont(FONT_NORMAL));
    // Only a report view has a header, so the header is checked before its font is set.
    if (CHeaderCtrl* pHeader = list.GetHeaderCtrl())
        pHeader->SetFont(GetCachedFont(FONT_NORMAL));
}

int CountChecked(const CListCtrl& list)
{
    int nChecked = 0;
    int nRows = list.GetItemCount();
    for (int i = 0; i < nRows; ++i) {
        if (list.GetCheck(i))
            ++nChecked;
    }
    return nChecked;
}

int PageMessageBox(LPCTSTR pszText, LPCTSTR pszCaption, UINT nType)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    // With no main window, the box gets no owner.
    return ::MessageBoxA(pMainWnd ? pMainWnd->GetSafeHwnd() : NULL, pszText, pszCaption, nType);
}

BOOL AskAboutChecked(LPCTSTR pszFormat, int nCount, UINT nIcon)
{
    CString strQuestion;
    // The count fills the format's single %d. A count of 0 is still asked about.
    strQuestion.Format(pszFormat, nCount);
    return PageMessageBox(strQuestion, "Clearwell", MB_YESNO | nIcon) == IDYES;
}
