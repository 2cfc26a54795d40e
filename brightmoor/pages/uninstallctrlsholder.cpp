#include "pages/uninstallctrlsholder.h"

#include "resource.h"

CUninstallCtrlsHolder::CUninstallCtrlsHolder()
{
    m_hIcon = LoadPageIcon(IDI_UNINSTALL);
}

CUninstallCtrlsHolder::~CUninstallCtrlsHolder()
{
}

HICON CUninstallCtrlsHolder::GetIcon()
{
    return m_hIcon;
}

CString CUninstallCtrlsHolder::GetTitle()
{
    return "Uninstall Manager";
}

CString CUninstallCtrlsHolder::GetDescription()
{
    return "Remove applications that will not normally uninstall with your Add/Remove Programs section of Windows.";
}

void CUninstallCtrlsHolder::Create(CWnd*, CPoint&)
{
}
