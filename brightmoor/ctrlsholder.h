// The base of the main view's pages. A page is no window: it holds child controls of the view,
// which it creates hidden, and the view shows one page's controls and hides the others. Each page
// supplies its header (icon, title, description) and a Create(CWnd* pParent, CPoint& ptOrigin)
// of its own that makes every control in page coordinates moved by the origin, sets its font from
// g_pGdiObjectCache and appends it with AddCtrl.
#pragma once

#include "afxwin.h"

#include <vector>

class CCtrlsHolder
{
public:
    CCtrlsHolder();
    // Pages are members of the view, never deleted through this base.
    ~CCtrlsHolder();

    virtual HICON GetIcon() = 0;
    virtual CString GetTitle() = 0;
    virtual CString GetDescription() = 0;

    void AddCtrl(CWnd* pCtrl);
    void ShowCtrls();
    void HideCtrls();

protected:
    // The 48 by 48 icon resource of the page, for the derived constructor; NULL when missing.
    static HICON LoadPageIcon(UINT nIDIcon);

    std::vector<CWnd*> m_vecCtrls; // not owned: the controls are members of the page
    HICON m_hIcon;
};
