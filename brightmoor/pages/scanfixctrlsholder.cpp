#include "pages/scanfixctrlsholder.h"

#include "resource.h"

CScanFixCtrlsHolder::CScanFixCtrlsHolder()
{
    m_hIcon = LoadPageIcon(IDI_SCANFIX);
}

CScanFixCtrlsHolder::~CScanFixCtrlsHolder()
{
}

HICON CScanFixCtrlsHolder::GetIcon()
{
    return m_hIcon;
}

CString CScanFixCtrlsHolder::GetTitle()
{
    return "Scan & Fix";
}

CString CScanFixCtrlsHolder::GetDescription()
{
    return "Select the areas you would like to be scanned for errors.";
}

void CScanFixCtrlsHolder::Create(CWnd*, CPoint&)
{
}
