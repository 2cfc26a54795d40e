/*
 * Rebuilds the startup list from the values of the Run key, HKLM first, then HKCU.
 */
#include "startupmanager.h"

#include "core/registryenumerator.h"
#include "startupentryhandler.h"

CStartupManager::CStartupManager() = default;

CStartupManager::~CStartupManager() = default;

void CStartupManager::Refresh()
{
    m_Entries.clear();

    CRegistryEnumerator Enumerator;
    Enumerator.SetRoot(HKEY_LOCAL_MACHINE);
    Enumerator.SetFlags(ENUM_VALUES);
    Enumerator.SetDepth(0);
    Enumerator.SetPath("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");

    CStartupEntryHandler Handler(this);
    Handler.SetHive(STARTUP_HIVE_LOCAL_MACHINE);
    Enumerator.Enumerate(&Handler);

    // Only the root and the hive change, so the same path is read in the user's hive, and its
    // entries carry STARTUP_HIVE_CURRENT_USER.
    Enumerator.SetRoot(HKEY_CURRENT_USER);
    Handler.SetHive(STARTUP_HIVE_CURRENT_USER);
    Enumerator.Enumerate(&Handler);
}
