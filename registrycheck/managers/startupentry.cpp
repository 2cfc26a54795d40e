/*
 * Runs or removes one Run-key value. Remove maps m_nHive to a hive root through kHiveRoots,
 * returns FALSE for an index outside that table, and otherwise deletes the value named m_strName
 * through the backup manager.
 */
#include "startupentry.h"

#include "backup/backupmanager.h"

namespace
{
const HKEY kHiveRoots[] = {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};
}

CStartupEntry::CStartupEntry() : m_nHive(STARTUP_HIVE_LOCAL_MACHINE)
{
}

CStartupEntry::~CStartupEntry() = default;

UINT CStartupEntry::Run()
{
    return WinExec(m_strCommand, SW_SHOW);
}

BOOL CStartupEntry::Remove()
{
    if (m_nHive < 0 || m_nHive >= static_cast<int>(sizeof(kHiveRoots) / sizeof(kHiveRoots[0])))
        return FALSE;
    return GetBackupManager()->DeleteValue(kHiveRoots[m_nHive],
                                           "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run",
                                           m_strName);
}
