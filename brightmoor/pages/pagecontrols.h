// What the pages with a list of check boxes share: the list's look, its check marks, and the
// question that the user answers before an action on the checked rows.
#pragma once

#include "gdiobjectcache.h"

#include "afxcmn.h"

#include <vector>

// Creates a hidden report list with check boxes, full-row selection and grid lines, in font 0 for
// its rows and its header.
void CreateCheckList(CListCtrl& list, const CRect& rc, CWnd* pParent, UINT nID);

int CountChecked(const CListCtrl& list);

// A message box owned by the main window.
int PageMessageBox(LPCTSTR pszText, LPCTSTR pszCaption, UINT nType);

// The question, the count put into pszFormat's "%d", owned by the main window with the caption
// "Clearwell"; TRUE when the answer is Yes.
BOOL AskAboutChecked(LPCTSTR pszFormat, int nCount, UINT nIcon);

// Calls fnOperation on each entry whose row is checked; row i shows entry i.
template <class TEntry, class TOperation>
void ForEachChecked(const CListCtrl& list, std::vector<TEntry>& entries, TOperation fnOperation)
{
    int nRows = list.GetItemCount();
    for (int i = 0; i < nRows && i < static_cast<int>(entries.size()); ++i) {
        if (list.GetCheck(i))
            fnOperation(entries[i]);
    }
}
