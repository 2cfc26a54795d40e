// Property sheets and pages on the common controls' own sheet.
//
// A sheet created with WS_CHILD is a part of its parent dialog: it stands at the parent's
// top-left corner, has no OK, Cancel, Apply or Help buttons and is only as tall as its pages
// need. The sheet creates the first page inside Create and each other page when its tab is first
// chosen; each page is attached to its object when its dialog is initialised.
#pragma once

#include "afxwin.h"

#include <prsht.h>
#include <vector>

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // nIDCaption 0: the tab shows the template's caption.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    PROPSHEETPAGEA m_psp;

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

protected:
    CString m_strCaption;
    friend INT_PTR CALLBACK AfxPropPageDlgProc(HWND, UINT, WPARAM, LPARAM);
};

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet() = default;
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const { return m_pages[nPage]; }
    CPropertyPage* GetActivePage() const;
    BOOL SetActivePage(int nPage);
    int GetActiveIndex() const;
    CWnd* GetTabControl() const;

    // Modeless sheet; dwStyle (WS_CHILD | WS_VISIBLE for a sheet inside a dialog) replaces the
    // style of the sheet's template, (DWORD)-1 gives a captioned pop-up.
    virtual BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);

protected:
    std::vector<CPropertyPage*> m_pages;
    std::vector<PROPSHEETPAGEA> m_psps;
    CString m_strCaption;
    CWnd* m_pParentWnd = NULL;
    UINT m_nStartPage = 0;
    PROPSHEETHEADERA m_psh = {};
};
