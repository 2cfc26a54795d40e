#include "pages/startupctrlsholder.h"

#include "resource.h"

CStartupCtrlsHolder::CStartupCtrlsHolder()
{
    m_hIcon = LoadPageIcon(IDI_STARTUP);
}

CStartupCtrlsHolder::~CStartupCtrlsHolder()
{
}

HICON CStartupCtrlsHolder::GetIcon()
{
    return m_hIcon;
}

CString CStartupCtrlsHolder::GetTitle()
{
    return "Startup Program Manager";
}

CString CStartupCtrlsHolder::GetDescription()
{
    return "Remove unwanted applications from starting when Windows Boots.";
}

void CStartupCtrlsHolder::Create(CWnd*, CPoint&)
{
}
