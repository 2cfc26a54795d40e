#include "iepluginentry.h"

#include "backup/backupmanager.h"

#include <shellapi.h>

namespace
{
struct RemoveRule
{
    int nKind;
    BOOL bKey;  // the whole subkey, else one value
    LPCTSTR pszParentPath;
};

const RemoveRule kRemoveRules[] = {
    {IE_PLUGIN_BHO, TRUE,
     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects"},
    {IE_PLUGIN_TOOLBAR, FALSE, "SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar"},
    {IE_PLUGIN_EXTENSION, TRUE, "SOFTWARE\\Microsoft\\Internet Explorer\\Extensions"},
};
}

CIEPluginEntry::CIEPluginEntry() : m_nKind(IE_PLUGIN_BHO)
{
}

CIEPluginEntry::~CIEPluginEntry() = default;

HINSTANCE CIEPluginEntry::Unregister()
{
    // The file comes from the registry: a double quote in it would end the quoted argument and
    // hand regsvr32.exe switches or further files of someone else's choosing. No file name holds
    // one, so dropping them keeps every real path intact.
    CString strFile = m_strFile;
    strFile.Replace("\"", "");
    CString strParameters = "/u /s \"" + strFile + "\"";
    return ShellExecuteA(NULL, "open", "regsvr32.exe", strParameters, "", SW_HIDE);
}

void CIEPluginEntry::Remove()
{
    for (const RemoveRule& rule : kRemoveRules) {
        if (rule.nKind != m_nKind)
            continue;
        if (rule.bKey)
            GetBackupManager()->DeleteKey(HKEY_LOCAL_MACHINE, rule.pszParentPath, m_strKey);
        else
            GetBackupManager()->DeleteValue(HKEY_LOCAL_MACHINE, rule.pszParentPath, m_strKey);
    }
}
