#include "pages/iepluginsctrlsholder.h"

#include "resource.h"

CIEPluginsCtrlsHolder::CIEPluginsCtrlsHolder()
{
    m_hIcon = LoadPageIcon(IDI_IEPLUGINS);
}

CIEPluginsCtrlsHolder::~CIEPluginsCtrlsHolder()
{
}

HICON CIEPluginsCtrlsHolder::GetIcon()
{
    return m_hIcon;
}

CString CIEPluginsCtrlsHolder::GetTitle()
{
    return "IE Plugin Manager";
}

CString CIEPluginsCtrlsHolder::GetDescription()
{
    return "Select any of the installed Internet Explorer Plugins that you wish to remove.";
}

void CIEPluginsCtrlsHolder::Create(CWnd*, CPoint&)
{
}
