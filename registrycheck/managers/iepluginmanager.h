// The Internet Explorer plug-ins that HKEY_LOCAL_MACHINE registers: browser helper objects,
// extensions and toolbars, in that order. Its walks serve no scan, so a scan's stop request
// never shortens them.
#pragma once

#include "afx.h"
#include "iepluginentry.h"

#include <vector>

class CIEPluginManager
{
public:
    CIEPluginManager();
    ~CIEPluginManager();

    // Empties the list and reads it again from the registry; always TRUE.
    BOOL Refresh();
    // Valid until the next Refresh; the handlers append to it.
    std::vector<CIEPluginEntry>& GetEntries() { return m_Entries; }

    // Fills the entry's name and file from HKCR\CLSID\<strClsid>: its default value and the
    // default value of its InprocServer32 subkey. What is not found stays as it was.
    static void LookupClsid(const CString& strClsid, CIEPluginEntry& Info);

private:
    std::vector<CIEPluginEntry> m_Entries;
};
