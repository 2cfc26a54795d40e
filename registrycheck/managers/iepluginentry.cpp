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
    return ShellExecuteA(NULL, "open", "regsvr32.exe", GetUnregisterParameters(m_strFile), "",
                         SW_HIDE);
}

CString CIEPluginEntry::GetUnregisterParameters(const CString& strFile)
{
    // The file comes from the registry: a double quote in it would end the quoted argument and
    // hand regsvr32.exe switches or further files of someone else's choosing. No file name holds
    // one, so dropping them keeps every real path intact.
    CString strArgument = strFile;
    strArgument.Replace("\"", "");
    // Backslashes before the closing quote would escape it; doubled, they stay themselves.
    int nTrailing = strArgument.GetLength();
    while (nTrailing > 0 && strArgument[nTrailing - 1] == '\\')
        --nTrailing;
    strArgument += strArgument.Mid(nTrailing);
    return "/u /s \"" + strArgument + "\"";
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
