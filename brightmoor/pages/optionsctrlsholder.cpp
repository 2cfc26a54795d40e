/*
 * Builds the Options page's three check boxes at fixed offsets from the page origin, ticks each
 * one from the shared settings object, and hands them to the holder with AddCtrl. The Update
 * methods read a box's current state back into the same settings object. The boxes and the
 * settings meet only at creation and on each update call.
 */
#include "pages/optionsctrlsholder.h"

#include "pages/pagecontrols.h"
#include "resource.h"
#include "settings.h"

COptionsCtrlsHolder::COptionsCtrlsHolder()
{
    m_hIcon = LoadPageIcon(IDI_OPTIONS);
}

COptionsCtrlsHolder::~COptionsCtrlsHolder()
{
}

HICON COptionsCtrlsHolder::GetIcon()
{
    return m_hIcon;
}

CString COptionsCtrlsHolder::GetTitle()
{
    return "Options";
}

CString COptionsCtrlsHolder::GetDescription()
{
    return "You can customize the program to your liking here";
}

void COptionsCtrlsHolder::Create(CWnd* pParent, CPoint& ptOrigin)
{
    CRect rcAutoRepairCheck(17, 4, 300, 16);
    CRect rcAutoShutdownCheck(17, 27, 300, 39);
    CRect rcShowSplashCheck(17, 50, 300, 62);
    // The rectangles are page-relative, and shifting by ptOrigin places them inside the parent.
    // For example, a box at (17,4) with origin (10,50) lands at (27,54).
    for (CRect* prc : {&rcAutoRepairCheck, &rcAutoShutdownCheck, &rcShowSplashCheck})
        prc->OffsetRect(ptOrigin);

    // Without WS_VISIBLE the boxes are created hidden.
    const DWORD dwStyle = WS_CHILD | BS_AUTOCHECKBOX;
    m_chkAutoRepair.Create("Repair errors automatically", dwStyle, rcAutoRepairCheck, pParent,
                           IDC_AUTO_REPAIR);
    m_chkAutoShutdown.Create("Shutdown program after repair complete", dwStyle,
                             rcAutoShutdownCheck, pParent, IDC_AUTO_SHUTDOWN);
    m_chkShowSplash.Create("Show splash screen while program loading", dwStyle, rcShowSplashCheck,
                           pParent, IDC_SHOW_SPLASH);
    m_chkAutoRepair.SetFont(GetCachedFont(FONT_BOLD));
    m_chkAutoShutdown.SetFont(GetCachedFont(FONT_BOLD));
    m_chkShowSplash.SetFont(GetCachedFont(FONT_BOLD));

    CSettings* pSettings = GetSettings();
    // The state is set through the parent by control id, so each id here must match the one given
    // to Create above.
    pParent->CheckDlgButton(IDC_AUTO_REPAIR, pSettings->GetAutoRepair());
    pParent->CheckDlgButton(IDC_AUTO_SHUTDOWN, pSettings->GetAutoShutdown());
    pParent->CheckDlgButton(IDC_SHOW_SPLASH, pSettings->GetShowSplash());

    AddCtrl(&m_chkAutoRepair);
    AddCtrl(&m_chkAutoShutdown);
    AddCtrl(&m_chkShowSplash);
}

void COptionsCtrlsHolder::UpdateAutoRepair()
{
    // GetCheck gives 1 for a ticked two-state box and 0 otherwise, and the setting stores that as
    // it is.
    GetSettings()->SetAutoRepair(m_chkAutoRepair.GetCheck());
}

void COptionsCtrlsHolder::UpdateAutoShutdown()
{
    GetSettings()->SetAutoShutdown(m_chkAutoShutdown.GetCheck());
}

void COptionsCtrlsHolder::UpdateShowSplash()
{
    GetSettings()->SetShowSplash(m_chkShowSplash.GetCheck());
}
