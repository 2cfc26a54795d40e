// Common controls: the list view with its header, and image lists.
#pragma once

#include "afxwin.h"

class CImageList : public CObject
{
public:
    CImageList() = default;
    virtual ~CImageList();
    // NULL until Create or Attach gives the object a list; every wrapper below passes it to the
    // image-list calls as it stands.
    HIMAGELIST m_hImageList = NULL;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // Adds the bitmap's images (as many as its width holds), crMask taken as transparent.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    // The icon's index in the list, or -1 when ImageList_AddIcon fails.
    int Add(HICON hIcon) { return ImageList_AddIcon(m_hImageList, hIcon); }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    BOOL DeleteImageList();
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
};

class CHeaderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    // The number of columns shown in the header, or -1 when the call fails.
    int GetItemCount() const { return Header_GetItemCount(m_hWnd); }
};

class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    DWORD GetExtendedStyle() const;
    // Sets the whole extended style; returns the previous one.
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    CHeaderCtrl* GetHeaderCtrl() const;
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT,
                     int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return ListView_DeleteColumn(m_hWnd, nCol); }
    // cx may also be LVSCW_AUTOSIZE (-1), fitting the widest cell, or LVSCW_AUTOSIZE_USEHEADER
    // (-2), fitting the heading as well.
    BOOL SetColumnWidth(int nCol, int cx) { return ListView_SetColumnWidth(m_hWnd, nCol, cx); }
    int GetColumnWidth(int nCol) const { return ListView_GetColumnWidth(m_hWnd, nCol); }
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(const LVITEMA* pItem);
    // Every later item moves down one index, so deleting several by index goes from the highest
    // down; deleting item 2 of 5 makes item 3 the new item 2.
    BOOL DeleteItem(int nItem) { return ListView_DeleteItem(m_hWnd, nItem); }
    BOOL DeleteAllItems() { return ListView_DeleteAllItems(m_hWnd); }
    int GetItemCount() const { return ListView_GetItemCount(m_hWnd); }
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    // The cell's whole text, however long.
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // Only the bits of nMask come back; with LVIS_STATEIMAGEMASK the state image sits in bits 12
    // to 15, so a checked box reads 0x2000, which shifted right by 12 gives 2.
    UINT GetItemState(int nItem, UINT nMask) const { return ListView_GetItemState(m_hWnd, nItem, nMask); }
    // Check boxes: state image 2 is checked, 1 unchecked.
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
    BOOL GetCheck(int nItem) const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    // nItem -1 searches from the first item; with LVNI_SELECTED each call gives the next selected
    // index after nItem, and -1 when none is left.
    int GetNextItem(int nItem, int nFlags) const { return ListView_GetNextItem(m_hWnd, nItem, nFlags); }
    UINT GetSelectedCount() const { return ListView_GetSelectedCount(m_hWnd); }
    BOOL SetTextColor(COLORREF cr) { return ListView_SetTextColor(m_hWnd, cr); }
    BOOL SetBkColor(COLORREF cr) { return ListView_SetBkColor(m_hWnd, cr); }
    BOOL SetTextBkColor(COLORREF cr) { return ListView_SetTextBkColor(m_hWnd, cr); }
    // bPartialOK TRUE leaves a partly visible item where it is; FALSE scrolls until the item shows
    // whole.
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) { return ListView_EnsureVisible(m_hWnd, nItem, bPartialOK); }
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
};
