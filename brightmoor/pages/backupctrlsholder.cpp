#include "pages/backupctrlsholder.h"

#include "resource.h"

CBackupCtrlsHolder::CBackupCtrlsHolder()
{
    m_hIcon = LoadPageIcon(IDI_BACKUP);
}

CBackupCtrlsHolder::~CBackupCtrlsHolder()
{
}

HICON CBackupCtrlsHolder::GetIcon()
{
    return m_hIcon;
}

CString CBackupCtrlsHolder::GetTitle()
{
    return "Backup & Restore";
}

CString CBackupCtrlsHolder::GetDescription()
{
    return "Any repair operation is backed up. To undo the changes to your registry, select your session, and click Restore.";
}

void CBackupCtrlsHolder::Create(CWnd*, CPoint&)
{
}
