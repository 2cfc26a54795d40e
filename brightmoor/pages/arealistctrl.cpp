/*
 * A list control that colours each row's text through reflected custom draw, red or black by its
 * second column.
 */
#include "pages/arealistctrl.h"

IMPLEMENT_DYNAMIC(CAreaListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CAreaListCtrl, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CAreaListCtrl::OnCustomDraw)
END_MESSAGE_MAP()

CAreaListCtrl::CAreaListCtrl() : m_bHighlightErrors(FALSE)
{
}

void CAreaListCtrl::SetHighlightErrors(BOOL bHighlight)
{
    m_bHighlightErrors = bHighlight;
    // Invalidated so every row repaints under the new rule.
    Invalidate(TRUE);
}

void CAreaListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVCUSTOMDRAW* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    // At item level this also asks for the sub-item stage, so every cell takes the row's colour.
    *pResult = CDRF_NOTIFYITEMDRAW;
    if (!(pDraw->nmcd.dwDrawStage & (CDDS_PREPAINT | CDDS_ITEM)))
        return;
    CString strErrors = GetItemText(static_cast<int>(pDraw->nmcd.dwItemSpec), 1);
    // For example "(3/5)" turns red, while "(0/0)", an empty cell or highlighting switched off
    // stays black.
    BOOL bRed = m_bHighlightErrors && !strErrors.IsEmpty() && strErrors != "(0/0)";
    pDraw->clrText = bRed ? RGB(255, 0, 0) : RGB(0, 0, 0);
}
