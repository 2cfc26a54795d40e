/*
 * Wraps a comctl32 image list handle and a list-view window in CImageList and CListCtrl objects.
 * CImageList owns one HIMAGELIST in m_hImageList: Create and the destructor release any list
 * already held, and Detach hands the handle out without destroying it. CListCtrl methods fill an
 * LVITEMA or LVCOLUMNA with only the fields a message reads and send it to the window in m_hWnd,
 * so they need a created control. Selection enumeration packs item indexes into POSITION values,
 * and GetHeaderCtrl maps the header child to a CHeaderCtrl through the thread's permanent and
 * temporary window maps.
 */
#include "afxcmn.h"
#include "afxhandle.h"
#include "afxstate.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    // Releases any list this object already holds so a second Create doesn't leave the earlier
    // handle behind; if creation fails the member stays NULL and FALSE is returned.
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
    return m_hImageList != NULL;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(pbmImage->m_hObject), crMask);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    // Detach clears m_hImageList before the destroy call, so the object never keeps a handle that
    // has just been destroyed.
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    return AfxAttachHandle(m_hImageList, hImageList);
}

HIMAGELIST CImageList::Detach()
{
    return AfxDetachHandle(m_hImageList);
}

// ---------------------------------------------------------------------------------------------

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxInitCommonControls();
    return CWnd::Create(WC_LISTVIEWA, NULL, dwStyle, rect, pParentWnd, nID);
}

DWORD CListCtrl::GetExtendedStyle() const
{
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    HWND hWndHeader = ListView_GetHeader(m_hWnd);
    if (!hWndHeader)
        return NULL;
    // A header already attached to a permanent object is returned as it is; if that object isn't a
    // CHeaderCtrl, the dynamic_cast yields NULL.
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hWndHeader))
        return dynamic_cast<CHeaderCtrl*>(pWnd);
    // A temporary of the header's own type, in place of a plain one made earlier.
    AfxThreadState& state = AfxGetThreadState();
    auto it = state.mapTemporary.find(hWndHeader);
    if (it != state.mapTemporary.end()) {
        // A temporary that is already a CHeaderCtrl is reused, so repeated calls don't add a
        // second object for the same handle.
        if (CHeaderCtrl* pHeader = dynamic_cast<CHeaderCtrl*>(it->second))
            return pHeader;
    }
    CHeaderCtrl* pHeader = new CHeaderCtrl;
    AfxAddTempWnd(pHeader, hWndHeader);
    return pHeader;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // -1 means leave the field unset: its LVCF flag stays out of the mask, so the control doesn't
    // read cx or iSubItem.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, nCol, reinterpret_cast<LPARAM>(&column)));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(&item);
}

int CListCtrl::InsertItem(const LVITEMA* pItem)
{
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    // LVM_SETITEMTEXTA takes the item index in wParam and reads only iSubItem and pszText from the
    // struct, so no mask is set.
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, nItem, reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    CString strText;
    // The control copies at most the buffer's size less one: grow until the text fits.
    for (int nSize = 256;; nSize *= 2) {
        LVITEMA item = {};
        item.iSubItem = nSubItem;
        item.cchTextMax = nSize;
        item.pszText = strText.GetBuffer(nSize);
        int nLength = static_cast<int>(
            SendMessage(LVM_GETITEMTEXTA, nItem, reinterpret_cast<LPARAM>(&item)));
        // Trims the string to the count the control reports, dropping the unused tail that
        // GetBuffer added.
        strText.ReleaseBuffer(nLength);
        if (nLength < nSize - 1)
            return strText;
    }
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // The result is ignored: when the item doesn't exist, lParam keeps its zero initialisation, so
    // 0 is returned.
    SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item = {};
    item.stateMask = nMask;
    item.state = nState;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, nItem, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    // State image 2 is the checked box and 1 the unchecked one; INDEXTOSTATEIMAGEMASK shifts the
    // index into bits 12 to 15, so 2 becomes 0x2000.
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

BOOL CListCtrl::GetCheck(int nItem) const
{
    // Shifts the state image index back down: 0x2000 gives 2, and minus one gives 1, so only index
    // 2 reads as checked.
    return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int nItem = GetNextItem(-1, LVNI_SELECTED);
    // Stores the index plus one, so no selection (-1) becomes a NULL POSITION and item 0 becomes
    // the non-NULL value 1.
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(nItem + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // Decodes the current index, returns it, and advances pos to the next selected item; when
    // GetNextItem finds none it returns -1 and pos becomes NULL, which ends the caller's loop.
    int nItem = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    int nNext = GetNextItem(nItem, LVNI_SELECTED);
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(nNext + 1));
    return nItem;
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // A NULL pointer removes the list of that type from the control.
    ListView_SetImageList(m_hWnd, pImageList ? pImageList->m_hImageList : NULL, nImageListType);
    return NULL;
}
