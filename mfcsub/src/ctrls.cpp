/*
 * Wraps the standard STATIC, BUTTON, LISTBOX and COMBOBOX window classes. Most members are single
 * SendMessage calls on m_hWnd that pass the arguments through and return the control's answer, so
 * error values such as LB_ERR reach the caller unchanged. Owner-draw notifications reflected back
 * to a button or list box go through OnChildNotify to virtual hooks that do nothing here;
 * CBitmapButton overrides DrawItem to copy one of four loaded bitmaps. Item text in list boxes and
 * combo boxes is read through the shared GetItemText helper.
 */
#include "afxext.h"

#include <string>

namespace
{
// An item's text through a length message and a text message; empty when there is no item. Sent
// in the form of the window's own procedure: Wine's conversion between the ANSI and wide forms of
// these messages copies the text through a fixed stack buffer of 512 characters, which a longer
// item overruns. A subclassed control's ANSI procedure reads it whole (CWnd::DefWindowProc).
void GetItemText(const CWnd* pWnd, UINT nLengthMsg, UINT nTextMsg, int nIndex, CString& rString)
{
    rString.Empty();
    HWND hWnd = pWnd->m_hWnd;
    // Whether the window is Unicode decides if the A or W forms of both messages are sent.
    if (!::IsWindowUnicode(hWnd)) {
        int nLength = static_cast<int>(::SendMessageA(hWnd, nLengthMsg, nIndex, 0));
        // A negative length, as a bad index returns, leaves the string empty.
        if (nLength < 0)
            return;
        nLength = static_cast<int>(
            ::SendMessageA(hWnd, nTextMsg, nIndex, reinterpret_cast<LPARAM>(rString.GetBuffer(nLength + 1))));
        // A failed text message leaves the buffer at length 0.
        rString.ReleaseBuffer(nLength < 0 ? 0 : nLength);
        return;
    }
    int nLength = static_cast<int>(::SendMessageW(hWnd, nLengthMsg, nIndex, 0));
    if (nLength < 0)
        return;
    // Sized to the reported length plus a terminator; the CString constructor then converts the
    // wide text to the ANSI code page.
    std::wstring strWide(static_cast<size_t>(nLength) + 1, L'\0');
    nLength = static_cast<int>(::SendMessageW(hWnd, nTextMsg, nIndex, reinterpret_cast<LPARAM>(&strWide[0])));
    if (nLength <= 0)
        return;
    strWide.resize(static_cast<size_t>(nLength));
    rString = CString(strWide.c_str());
}
}

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CBitmapButton, CButton)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

HICON CStatic::SetIcon(HICON hIcon)
{
    // Returns the icon handle the control held before.
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

// ---------------------------------------------------------------------------------------------

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only the reflected WM_DRAWITEM is handled here; every other message keeps the base
    // behaviour.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

BOOL CBitmapButton::LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel,
                                UINT nIDBitmapResourceFocus, UINT nIDBitmapResourceDisabled)
{
    const struct
    {
        CBitmap* pBitmap;
        UINT nID;
    } table[] = {{&m_bitmap, nIDBitmapResource},
                 {&m_bitmapSel, nIDBitmapResourceSel},
                 {&m_bitmapFocus, nIDBitmapResourceFocus},
                 {&m_bitmapDisabled, nIDBitmapResourceDisabled}};
    for (const auto& entry : table) {
        // Each slot is emptied first so that reloading replaces the old bitmaps, and a zero ID
        // leaves that state without a bitmap.
        entry.pBitmap->DeleteObject();
        if (entry.nID)
            entry.pBitmap->LoadBitmap(entry.nID);
    }
    // Only the normal bitmap decides success; the other three are optional.
    return m_bitmap.m_hObject != NULL;
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CBitmap* pBitmap = &m_bitmap;
    UINT nState = lpDIS->itemState;
    // Pressed takes priority over focus, and focus over disabled; a state without its own bitmap
    // falls back to the normal one, and with none loaded nothing is drawn.
    if ((nState & ODS_SELECTED) && m_bitmapSel.m_hObject)
        pBitmap = &m_bitmapSel;
    else if ((nState & ODS_FOCUS) && m_bitmapFocus.m_hObject)
        pBitmap = &m_bitmapFocus;
    else if ((nState & ODS_DISABLED) && m_bitmapDisabled.m_hObject)
        pBitmap = &m_bitmapDisabled;
    if (!pBitmap->m_hObject)
        return;
    HDC hMemDC = ::CreateCompatibleDC(lpDIS->hDC);
    // The bitmap goes into a memory DC so BitBlt can copy from it; the old object is restored
    // before DeleteDC so the bitmap isn't left selected.
    HGDIOBJ hOld = ::SelectObject(hMemDC, pBitmap->m_hObject);
    // Copies from the bitmap's top-left corner at 1:1 over the item rectangle, without stretching.
    const RECT& rc = lpDIS->rcItem;
    ::BitBlt(lpDIS->hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
}

// ---------------------------------------------------------------------------------------------

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", NULL, dwStyle, rect, pParentWnd, nID);
}

int CListBox::AddString(LPCTSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_INSERTSTRING, nIndex, reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::DeleteString(UINT nIndex)
{
    return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex));
}

void CListBox::ResetContent()
{
    SendMessage(LB_RESETCONTENT);
}

int CListBox::GetCount() const
{
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}

int CListBox::GetCurSel() const
{
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}

int CListBox::SetCurSel(int nSelect)
{
    return static_cast<int>(SendMessage(LB_SETCURSEL, nSelect));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, nIndex, static_cast<LPARAM>(dwItemData)));
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, nIndex));
}

int CListBox::GetTextLen(int nIndex) const
{
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, nIndex));
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    // Uses the shared helper, so items in Unicode list boxes are converted and long items come
    // back whole.
    GetItemText(this, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString);
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, nIndexStart, reinterpret_cast<LPARAM>(lpszFind)));
}

int CListBox::GetItemHeight(int nIndex) const
{
    return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, nIndex));
}

int CListBox::GetTopIndex() const
{
    return static_cast<int>(SendMessage(LB_GETTOPINDEX));
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    // Returns 0, meaning the two items compare equal.
    return 0;
}

void CListBox::DeleteItem(LPDELETEITEMSTRUCT)
{
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Stays TRUE for the draw, measure and delete messages; only WM_COMPAREITEM replaces it with
    // the comparison result.
    LRESULT lResult = TRUE;
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        lResult = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = lResult;
    // TRUE marks these four owner-draw messages as handled by this control.
    return TRUE;
}

// ---------------------------------------------------------------------------------------------

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", NULL, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::ResetContent()
{
    SendMessage(CB_RESETCONTENT);
}

int CComboBox::AddString(LPCTSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::GetCount() const
{
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}

int CComboBox::GetCurSel() const
{
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}

int CComboBox::SetCurSel(int nSelect)
{
    return static_cast<int>(SendMessage(CB_SETCURSEL, nSelect));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, nIndex, static_cast<LPARAM>(dwItemData)));
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, nIndex));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    // Uses the same helper with the combo box's list messages, so a bad index yields an empty
    // string.
    GetItemText(this, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
}
