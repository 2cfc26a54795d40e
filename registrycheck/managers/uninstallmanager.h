// The programs of the uninstall list of HKEY_LOCAL_MACHINE that have both a display name and an
// uninstall command. Its walk serves no scan, so a scan's stop request never shortens it.
#pragma once

#include "afx.h"
#include "uninstallentry.h"

#include <vector>

class CUninstallManager
{
public:
    CUninstallManager();
    ~CUninstallManager();

    // Empties the list and reads it again from the uninstall key; always TRUE.
    BOOL Refresh();
    // Valid until the next Refresh; the handler appends to it.
    std::vector<CUninstallEntry>& GetEntries() { return m_Entries; }

private:
    std::vector<CUninstallEntry> m_Entries;
};
