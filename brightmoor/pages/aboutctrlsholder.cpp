/*
 * A page holding one static text control whose content UpdateText sets; Create places it relative
 * to the origin.
 */
#include "pages/aboutctrlsholder.h"

#include "pages/pagecontrols.h"
#include "resource.h"

CAboutCtrlsHolder::CAboutCtrlsHolder()
{
    m_hIcon = LoadPageIcon(IDI_ABOUT);
}

CAboutCtrlsHolder::~CAboutCtrlsHolder()
{
}

HICON CAboutCtrlsHolder::GetIcon()
{
    return m_hIcon;
}

CString CAboutCtrlsHolder::GetTitle()
{
    return "About";
}

CString CAboutCtrlsHolder::GetDescription()
{
    return "Information about this software";
}

void CAboutCtrlsHolder::Create(CWnd* pParent, CPoint& ptOrigin)
{
    CRect rcAbout(0, 60, 500, 255);
    rcAbout.OffsetRect(ptOrigin);
    // Without WS_VISIBLE it stays hidden until shown with its page; its rectangle is 500 by 195,
    // shifted by ptOrigin.
    m_stAbout.Create("", WS_CHILD, rcAbout, pParent, 0xFFFF);
    m_stAbout.SetFont(GetCachedFont(FONT_NORMAL));
    AddCtrl(&m_stAbout);
    UpdateText();
}

void CAboutCtrlsHolder::UpdateText()
{
    m_stAbout.SetWindowText("Clearwell\nVersion 2.0");
}
