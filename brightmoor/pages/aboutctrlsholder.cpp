#include "pages/aboutctrlsholder.h"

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

void CAboutCtrlsHolder::Create(CWnd*, CPoint&)
{
}
