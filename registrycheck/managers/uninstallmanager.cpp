/*
 * Rebuilds the uninstall list by walking the subkeys of the HKLM Uninstall key one level deep; the
 * handler appends only the programs that are listed.
 */
#include "uninstallmanager.h"

#include "core/registryenumerator.h"
#include "uninstallentryhandler.h"

CUninstallManager::CUninstallManager() = default;

CUninstallManager::~CUninstallManager() = default;

BOOL CUninstallManager::Refresh()
{
    m_Entries.clear();

    CRegistryEnumerator Enumerator;
    Enumerator.SetRoot(HKEY_LOCAL_MACHINE);
    Enumerator.SetFlags(ENUM_KEYS);
    Enumerator.SetDepth(0);
    Enumerator.SetPath("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");

    CUninstallEntryHandler Handler(this);
    Enumerator.Enumerate(&Handler);
    return TRUE;
}
