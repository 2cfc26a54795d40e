/*
 * Rebuilds the IE plug-in list with one enumerator reused over three HKLM keys, each walked one
 * level deep by its own handler, which appends to m_Entries. LookupClsid fills an entry's name and
 * file from HKCR\CLSID for the helper object and toolbar handlers.
 */
#include "iepluginmanager.h"

#include "iebhohandler.h"
#include "ieextensionhandler.h"
#include "ietoolbarhandler.h"
#include "core/registryenumerator.h"
#include "core/registrytext.h"

CIEPluginManager::CIEPluginManager() = default;

CIEPluginManager::~CIEPluginManager() = default;

BOOL CIEPluginManager::Refresh()
{
    // Cleared first, so entries never pile up across refreshes.
    m_Entries.clear();

    CRegistryEnumerator Enumerator;
    Enumerator.SetRoot(HKEY_LOCAL_MACHINE);
    Enumerator.SetFlags(ENUM_KEYS);
    Enumerator.SetDepth(0);

    Enumerator.SetPath(
        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects");
    CIEBhoHandler BHOHandler(this);
    Enumerator.Enumerate(&BHOHandler);

    Enumerator.SetPath("SOFTWARE\\Microsoft\\Internet Explorer\\Extensions");
    CIEExtensionHandler ExtensionHandler(this);
    Enumerator.Enumerate(&ExtensionHandler);

    // Toolbars are values of their key, not subkeys, so the same enumerator switches to values for
    // the last walk.
    Enumerator.SetFlags(ENUM_VALUES);
    Enumerator.SetPath("SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar");
    CIEToolbarHandler ToolbarHandler(this);
    Enumerator.Enumerate(&ToolbarHandler);

    return TRUE;
}

void CIEPluginManager::LookupClsid(const CString& strClsid, CIEPluginEntry& Info)
{
    HKEY hClsidKey = NULL;
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, "CLSID\\" + strClsid, &hClsidKey) != ERROR_SUCCESS)
        return;

    CString strName;
    if (ReadFixedText(hClsidKey, "", strName))
        Info.SetName(strName);

    HKEY hPathKey = NULL;
    if (RegOpenKeyA(hClsidKey, "InprocServer32", &hPathKey) == ERROR_SUCCESS) {
        CString strFile;
        if (ReadFixedText(hPathKey, "", strFile))
            Info.SetFile(strFile);
        RegCloseKey(hPathKey);
    }

    RegCloseKey(hClsidKey);
}
