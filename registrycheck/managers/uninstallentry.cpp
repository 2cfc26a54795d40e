/*
 * Starts an uninstall command, or deletes the program's subkey under the HKLM Uninstall key
 * through the backup manager.
 */
#include "uninstallentry.h"

#include "backup/backupmanager.h"

CUninstallEntry::CUninstallEntry() = default;

CUninstallEntry::~CUninstallEntry() = default;

UINT CUninstallEntry::Uninstall()
{
    return WinExec(m_strUninstallCommand, SW_SHOW);
}

BOOL CUninstallEntry::Remove()
{
    return GetBackupManager()->DeleteKey(
        HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", m_strKey);
}
