/*
 * Property pages and a modeless property sheet built on the common-controls PropertySheet API.
 * Each page carries a PROPSHEETPAGE whose lParam points back at the page object and whose dialog
 * procedure attaches that object to the page window at WM_INITDIALOG. Create copies the pages'
 * structures, puts the requested styles in thread state and calls PropertySheetA, during which the
 * pre-create callback writes those styles into the sheet's dialog template and the creation hook
 * attaches the sheet object to its window. A sheet made as a child hides its buttons and shrinks
 * to the area above them.
 */
#include "afxdlgs.h"
#include "afxstate.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace
{
// The extended dialog template; the Windows headers do not declare it.
#pragma pack(push, 1)
struct DLGTEMPLATEEX
{
    // Field order and 1-byte packing follow the in-memory extended template header, which the
    // callback edits in place.
    WORD dlgVer;
    WORD signature;
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
    WORD cDlgItems;
    short x;
    short y;
    short cx;
    short cy;
};
#pragma pack(pop)

// Style bits that describe the template's own layout: they must stay as they are.
const DWORD dwTemplateStyleKeep = DS_SETFONT | DS_FIXEDSYS;

int CALLBACK AfxPropSheetCallback(HWND, UINT message, LPARAM lParam)
{
    if (message != PSCB_PRECREATE)
        return 0;
    AfxThreadState& state = AfxGetThreadState();
    auto* pTemplateEx = reinterpret_cast<DLGTEMPLATEEX*>(lParam);
    // An extended template has 0xFFFF in its signature word; a plain DLGTEMPLATE starts with its
    // style and needs the other layout.
    if (pTemplateEx->signature == 0xFFFF) {
        // Example: a requested WS_CHILD | WS_VISIBLE on a template carrying DS_SETFONT gives
        // WS_CHILD | WS_VISIBLE | DS_SETFONT; every other template style bit is replaced.
        pTemplateEx->style = state.dwPropStyle | (pTemplateEx->style & dwTemplateStyleKeep);
        pTemplateEx->exStyle = state.dwPropExStyle;
    } else {
        auto* pTemplate = reinterpret_cast<DLGTEMPLATE*>(lParam);
        pTemplate->style = state.dwPropStyle | (pTemplate->style & dwTemplateStyleKeep);
        pTemplate->dwExtendedStyle = state.dwPropExStyle;
    }
    return 0;
}
}

// ---------------------------------------------------------------------------------------------

INT_PTR CALLBACK AfxPropPageDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // The sheet passes its own copy of the page's PROPSHEETPAGE; its lParam is the object.
    auto* pPSP = reinterpret_cast<PROPSHEETPAGEA*>(lParam);
    CPropertyPage* pPage = reinterpret_cast<CPropertyPage*>(pPSP->lParam);
    if (!pPage)
        return TRUE;
    // A page already attached to this window is not subclassed again; when subclassing fails, TRUE
    // lets the dialog manager set the default focus.
    if (CWnd::FromHandlePermanent(hWnd) != pPage && !pPage->SubclassWindow(hWnd))
        return TRUE;
    return pPage->OnInitDialog();
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    m_psp = {};
    m_psp.dwSize = sizeof(m_psp);
    m_psp.dwFlags = PSP_DEFAULT;
    m_psp.pszTemplate = MAKEINTRESOURCEA(nIDTemplate);
    m_psp.pfnDlgProc = AfxPropPageDlgProc;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    // A caption id of 0, or one with no string, leaves the dialog template's own title on the tab.
    if (nIDCaption && m_strCaption.LoadString(nIDCaption)) {
        m_psp.dwFlags |= PSP_USETITLE;
        // pszTitle points into m_strCaption, so the caption string must stay unchanged while this
        // structure is in use.
        m_psp.pszTitle = m_strCaption;
    }
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CDialog::OnNotify(wParam, lParam, pResult))
        return TRUE;
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    switch (pNMHDR->code) {
    // For PSN_SETACTIVE a result of 0 accepts the activation and -1 refuses it.
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        return TRUE;
    // For PSN_KILLACTIVE a non-zero result keeps the page active, so a failed UpdateData(TRUE)
    // stops the user from leaving it.
    case PSN_KILLACTIVE:
        *pResult = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------------

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage)
{
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    m_pages.push_back(pPage);
    // Once the sheet exists, the page is also added to the live window, through a copy stamped
    // with the resource module.
    if (m_hWnd) {
        PROPSHEETPAGEA psp = pPage->m_psp;
        psp.hInstance = AfxGetResourceHandle();
        PropSheet_AddPage(m_hWnd, ::CreatePropertySheetPageA(&psp));
    }
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    // (DWORD)-1 selects the default popup style with a modal frame and caption.
    if (dwStyle == (DWORD)-1)
        dwStyle = DS_MODALFRAME | DS_3DLOOK | DS_CONTEXTHELP | DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION;
    AfxInitCommonControls();
    if (pParentWnd)
        m_pParentWnd = pParentWnd;

    HINSTANCE hInstance = AfxGetResourceHandle();
    m_psps.clear();
    for (CPropertyPage* pPage : m_pages) {
        PROPSHEETPAGEA psp = pPage->m_psp;
        psp.hInstance = hInstance;
        m_psps.push_back(psp);
    }
    m_psh = {};
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_MODELESS | PSH_USECALLBACK | PSH_PROPSHEETPAGE;
    m_psh.hwndParent = m_pParentWnd ? m_pParentWnd->m_hWnd : NULL;
    m_psh.hInstance = hInstance;
    m_psh.pszCaption = m_strCaption;
    m_psh.nPages = static_cast<UINT>(m_psps.size());
    m_psh.nStartPage = m_nStartPage;
    // The sheet reads its pages from m_psps, which is rebuilt from m_pages on every Create.
    m_psh.ppsp = m_psps.data();
    m_psh.pfnCallback = AfxPropSheetCallback;

    AfxThreadState& state = AfxGetThreadState();
    // The callback runs inside PropertySheetA on this thread and reads these two values from
    // thread state.
    state.dwPropStyle = dwStyle;
    state.dwPropExStyle = dwExStyle;
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(::PropertySheetA(&m_psh));
    AfxUnhookWindowCreate();
    // A modeless sheet returns its window handle, with 0 or -1 on failure.
    if (!hWnd || hWnd == reinterpret_cast<HWND>(-1))
        return FALSE;
    // When the hook attached this object to some other window, it is moved to the sheet's own
    // window.
    if (m_hWnd != hWnd) {
        Detach();
        SubclassWindow(hWnd);
    }

    if (dwStyle & WS_CHILD) {
        // Part of the parent: no buttons of its own, ending above where they stood.
        CRect rcSheet;
        GetWindowRect(&rcSheet);
        int nHeight = rcSheet.Height();
        const int nButtons[] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};
        for (int nID : nButtons) {
            HWND hWndButton = ::GetDlgItem(m_hWnd, nID);
            if (!hWndButton)
                continue;
            CRect rcButton;
            ::GetWindowRect(hWndButton, &rcButton);
            // Only the OK button sets the new height, from the sheet's top to the button's top: a
            // sheet starting at y 100 with OK at y 380 becomes 280 high. With no OK button the
            // height stays as it was.
            if (nID == IDOK)
                nHeight = rcButton.top - rcSheet.top;
            ::ShowWindow(hWndButton, SW_HIDE);
            ::EnableWindow(hWndButton, FALSE);
        }
        SetWindowPos(NULL, 0, 0, rcSheet.Width(), nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    HWND hWndPage = m_hWnd ? PropSheet_GetCurrentPageHwnd(m_hWnd) : NULL;
    // NULL when there is no window or the current page has no permanent wrapper.
    return dynamic_cast<CPropertyPage*>(CWnd::FromHandlePermanent(hWndPage));
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    return m_hWnd ? PropSheet_SetCurSel(m_hWnd, NULL, nPage) : FALSE;
}

int CPropertySheet::GetActiveIndex() const
{
    // The index is the tab control's current selection; -1 when the sheet has no window.
    return m_hWnd ? static_cast<int>(::SendMessageA(PropSheet_GetTabControl(m_hWnd), TCM_GETCURSEL, 0, 0)) : -1;
}

CWnd* CPropertySheet::GetTabControl() const
{
    return m_hWnd ? CWnd::FromHandle(PropSheet_GetTabControl(m_hWnd)) : NULL;
}
