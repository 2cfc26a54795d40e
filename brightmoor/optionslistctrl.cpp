/*
 * Stores each entry's image index in a heap int as item data, paints entries itself and fills the
 * list's background from the parent view's bitmap. Selection changes reach the view as
 * WM_SELECT_PAGE only when they differ from m_nLastSel, which SetCurSel also updates, so setting
 * the page from code never echoes back to the view.
 */
#include "optionslistctrl.h"

#include "exmfc_dc.h"
#include "exmfc_rect.h"
#include "mainview.h"

namespace
{
const int nItemHeight = 50;
const COLORREF crSelectedText = RGB(54, 106, 179);
const COLORREF crEntry = RGB(26, 103, 181);
const COLORREF crShadow = RGB(119, 119, 119);
const COLORREF crWhite = RGB(255, 255, 255);
} // namespace

IMPLEMENT_DYNAMIC(COptionsListCtrl, CListBox)

BEGIN_MESSAGE_MAP(COptionsListCtrl, CListBox)
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(LBN_SELCHANGE, &COptionsListCtrl::OnSelChange)
END_MESSAGE_MAP()

COptionsListCtrl::COptionsListCtrl() : m_pImageList(NULL), m_pSelImageList(NULL), m_nLastSel(-1)
{
    m_font.CreateFont(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                      ANTIALIASED_QUALITY, 0, "Arial");
}

COptionsListCtrl::~COptionsListCtrl()
{
}

int COptionsListCtrl::AddItem(const CString& strText, int nImage)
{
    // Freed by OnDestroy; DrawItem also copes with entries that have no such data, drawing them
    // without an icon.
    int* pImage = new int(nImage);
    int nIndex = AddString(strText);
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pImage));
}

int COptionsListCtrl::SetCurSel(int nSelect)
{
    m_nLastSel = nSelect;
    return CListBox::SetCurSel(nSelect);
}

void COptionsListCtrl::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = nItemHeight;
}

void COptionsListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC dc;
    dc.Attach(lpDrawItemStruct->hDC);
    CRect rcItem(lpDrawItemStruct->rcItem);
    {
        CDCStateGuard Saver(&dc, TRUE);
        BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;

        CBrush Brush(bSelected ? crWhite : crEntry);
        CPen Pen(PS_SOLID, 1, bSelected ? crSelectedText : crWhite);
        dc.SelectObject(&Brush);
        dc.SelectObject(&Pen);
        // Worked example for a 200 by 50 item at the origin: the frame is (4,2)-(196,48), the
        // content area becomes (7,4)-(191,46), the icon lands at (8,7) and the text then starts at
        // x 47.
        rcItem.DeflateRect(4, 2, 4, 2);
        dc.RoundRect(&rcItem, CPoint(5, 5));
        rcItem.DeflateRect(3, 2, 5, 2);

        CString strText;
        GetText(lpDrawItemStruct->itemID, strText);

        const int* pImage = reinterpret_cast<const int*>(lpDrawItemStruct->itemData);
        if (pImage && m_pImageList && *pImage >= 0 && *pImage < m_pImageList->GetImageCount()) {
            // Selected entries take the second image list only when one was set; otherwise both
            // states use the normal icons.
            CImageList* pImages = bSelected && m_pSelImageList ? m_pSelImageList : m_pImageList;
            pImages->Draw(&dc, *pImage, CPoint(rcItem.left + 1, rcItem.top + 3), ILD_NORMAL);
            rcItem.left += 40;
        }

        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(&m_font);
        if (bSelected) {
            dc.SetTextColor(crSelectedText);
        } else {
            // Unselected entries get a grey copy 2 pixels down and right, then white text over it,
            // giving a drop shadow on the blue fill.
            dc.SetTextColor(crShadow);
            CRect rcShadow(rcItem);
            rcShadow.OffsetRect(2, 2);
            dc.DrawText(strText, &rcShadow, DT_SINGLELINE | DT_VCENTER);
            dc.SetTextColor(crWhite);
        }
        dc.DrawText(strText, &rcItem, DT_SINGLELINE | DT_VCENTER);
    }
    dc.Detach();
}

BOOL COptionsListCtrl::OnEraseBkgnd(CDC* pDC)
{
    CClientRect rcClient(this);
    CDCStateGuard Saver(pDC, TRUE);
    CMainView* pView = dynamic_cast<CMainView*>(GetParent());
    if (!pView)
        return TRUE;
    CBrush brush(pView->GetBackgroundBitmap());
    // The pattern starts at the view's origin, so the list shows the view's background exactly.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    pView->ScreenToClient(&rcWindow);
    // Example: a list placed at (10,120) in the view gets origin (-10,-120), so its own pixel
    // (0,0) shows the bitmap's pixel (10,120).
    pDC->SetBrushOrg(-rcWindow.left, -rcWindow.top);
    pDC->FillRect(&rcClient, &brush);
    return TRUE;
}

void COptionsListCtrl::OnDestroy()
{
    for (int nIndex = 0; nIndex < GetCount(); ++nIndex)
        delete reinterpret_cast<int*>(GetItemData(nIndex));
    CListBox::OnDestroy();
}

// Not calling the base keeps arrow and letter keys from moving the selection, so no LBN_SELCHANGE
// ever comes from the keyboard.
void COptionsListCtrl::OnKeyDown(UINT, UINT, UINT)
{
}

void COptionsListCtrl::OnChar(UINT, UINT, UINT)
{
}

void COptionsListCtrl::OnSelChange()
{
    int nSel = GetCurSel();
    if (nSel == m_nLastSel)
        return;
    GetParent()->SendMessage(WM_SELECT_PAGE, nSel, 0);
    m_nLastSel = nSel;
}
