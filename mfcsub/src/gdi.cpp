/*
 * Wraps GDI objects, device contexts and menus around raw handles. Objects filled by a Create or
 * Load call own their handle and destroy it in their destructor. FromHandle and the SelectObject
 * family instead return temporaries, put on the thread's temporary list with AfxAddTempObject and
 * released by detaching the handle before deleting the wrapper, so the handle itself survives. A
 * CDC deletes its DC only when CreateCompatibleDC made it, and CPaintDC and CClientDC pair the
 * acquire and release calls in their constructor and destructor.
 */
#include "afxhandle.h"
#include "afxstate.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CDC, CObject)

namespace
{
// Temporary wrappers hold a handle they do not own: it is taken back before they are deleted.
template <class T>
void ReleaseTemp(CObject* pObject)
{
    // Without the Detach, the destructor would destroy a handle the temporary never owned: the
    // CGdiObject and CMenu destructors free any non-null handle.
    static_cast<T*>(pObject)->Detach();
    delete pObject;
}

template <class T, class H, class M>
T* MakeTemp(H M::*pmHandle, H hHandle)
{
    T* pObject = new T;
    // The handle is stored straight through the member pointer, bypassing Attach, so one template
    // serves CGdiObject's m_hObject, CDC's m_hDC and CMenu's m_hMenu.
    pObject->*pmHandle = hHandle;
    AfxAddTempObject(pObject, ReleaseTemp<T>);
    return pObject;
}

template <class T>
T* MakeTempGdi(HGDIOBJ hObject)
{
    return MakeTemp<T>(&CGdiObject::m_hObject, hObject);
}
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    return AfxAttachHandle(m_hObject, hObject);
}

HGDIOBJ CGdiObject::Detach()
{
    return AfxDetachHandle(m_hObject);
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detach clears the member before the call, so the wrapper ends up empty even when
    // ::DeleteObject fails; an empty wrapper returns FALSE without any call.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    return Attach(::GetStockObject(nIndex));
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectA(m_hObject, nCount, lpObject);
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return hObject ? MakeTempGdi<CGdiObject>(hObject) : NULL;
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

CPen* PASCAL CPen::FromHandle(HPEN hPen)
{
    return hPen ? MakeTempGdi<CPen>(hPen) : NULL;
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    // A null bitmap gives FALSE without creating anything.
    return pBitmap ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject))) : FALSE;
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    return Attach(::GetSysColorBrush(nIndex));
}

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush)
{
    return hBrush ? MakeTempGdi<CBrush>(hBrush) : NULL;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                                nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont)
{
    return Attach(::CreateFontIndirectA(lpLogFont));
}

CFont* PASCAL CFont::FromHandle(HFONT hFont)
{
    return hFont ? MakeTempGdi<CFont>(hFont) : NULL;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCEA(nIDResource));
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return pDC ? Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight)) : FALSE;
}

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap)
{
    return hBitmap ? MakeTempGdi<CBitmap>(hBitmap) : NULL;
}

// ---------------------------------------------------------------------------------------------

CDC::~CDC()
{
    // Only a DC made by CreateCompatibleDC is deleted; attached or temporary DCs are left to
    // whoever obtained them.
    if (m_bOwnsDC)
        DeleteDC();
}

BOOL CDC::Attach(HDC hDC)
{
    return AfxAttachHandle(m_hDC, hDC);
}

HDC CDC::Detach()
{
    // Clearing ownership here means a DC handed out by Detach is never deleted again by this
    // object's destructor.
    m_bOwnsDC = FALSE;
    return AfxDetachHandle(m_hDC);
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return hDC ? MakeTemp<CDC>(&CDC::m_hDC, hDC) : NULL;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A null pDC asks for a memory DC compatible with the screen.
    if (!Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : NULL)))
        return FALSE;
    m_bOwnsDC = TRUE;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // The previously selected pen comes back as a temporary wrapper, valid only until the thread's
    // temporaries are released; a null pPen passes a null handle to ::SelectObject.
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pPen ? pPen->m_hObject : NULL)));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle(
        static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush ? pBrush->m_hObject : NULL)));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont ? pFont->m_hObject : NULL)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle(
        static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap ? pBitmap->m_hObject : NULL)));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject ? pObject->m_hObject : NULL));
}

// The stock object is selected directly with no wrapper of its own; only the object it replaced is
// wrapped.
CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : NULL, xSrc, ySrc, dwRop);
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT pt)
{
    return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, pt.x, pt.y);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(pBrush->m_hObject) : NULL);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor)
{
    // ExtTextOut with ETO_OPAQUE and no characters only fills the rectangle with the background
    // colour, so that colour is set around the call and the old one restored afterwards.
    COLORREF crOld = ::SetBkColor(m_hDC, crColor);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
    ::SetBkColor(m_hDC, crOld);
}

CPoint CDC::MoveTo(int x, int y)
{
    // pt starts zeroed, so a failed call returns (0, 0); otherwise it holds the previous current
    // position.
    POINT pt = {};
    ::MoveToEx(m_hDC, x, y, &pt);
    return pt;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT pt = {};
    ::SetBrushOrgEx(m_hDC, x, y, &pt);
    return pt;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    // BeginPaint's DC is attached without ownership, and the paint structure is kept for EndPaint
    // in the destructor.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // After Detach the base destructor finds no handle and no ownership, so it deletes nothing.
    Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : NULL)
{
    // With a null window GetDC returns a DC for the whole screen, released later against the same
    // null window.
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

// ---------------------------------------------------------------------------------------------

CMenu::~CMenu()
{
    // A temporary CMenu, such as the one GetSystemMenu returns, is detached before deletion and so
    // never destroys its menu here.
    DestroyMenu();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    return AfxAttachHandle(m_hMenu, hMenu);
}

HMENU CMenu::Detach()
{
    return AfxDetachHandle(m_hMenu);
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return hMenu ? MakeTemp<CMenu>(&CMenu::m_hMenu, hMenu) : NULL;
}
