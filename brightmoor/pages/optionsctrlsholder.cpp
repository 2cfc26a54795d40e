#include "pages/optionsctrlsholder.h"

#include "resource.h"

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

void COptionsCtrlsHolder::Create(CWnd*, CPoint&)
{
}
