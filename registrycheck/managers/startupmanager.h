// The programs that the Run keys of HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER start, in that
// order. Its walks serve no scan, so a scan's stop request never shortens them.
#pragma once

#include "afx.h"
#include "startupentry.h"

#include <vector>

class CStartupManager
{
public:
    CStartupManager();
    ~CStartupManager();

    // Empties the list and reads it again from both Run keys.
    void Refresh();
    // Valid until the next Refresh; the handler appends to it.
    std::vector<CStartupEntry>& GetEntries() { return m_Entries; }

private:
    std::vector<CStartupEntry> m_Entries;
};
