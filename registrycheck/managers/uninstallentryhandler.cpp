#include "uninstallentryhandler.h"

#include "core/registrytext.h"
#include "uninstallmanager.h"

namespace
{
// Reads a text value whole into strText. FALSE when the value is absent, no text, or has no
// data at all; a read that fails after that leaves strText empty and is still TRUE.
BOOL ReadListedText(HKEY hAppKey, LPCTSTR pszValueName, CString& strText)
{
    DWORD dwType = 0;
    DWORD dwSize = 0;
    if (RegQueryValueExA(hAppKey, pszValueName, NULL, &dwType, NULL, &dwSize) != ERROR_SUCCESS)
        return FALSE;
    if ((dwType != REG_SZ && dwType != REG_EXPAND_SZ) || dwSize == 0)
        return FALSE;
    ReadSizedText(hAppKey, pszValueName, dwSize, strText);
    return TRUE;
}
}

void CUninstallEntryHandler::OnValue(HKEY, const CString&, const CString&, DWORD, DWORD)
{
    ASSERT(!"the uninstall key is walked for its subkeys only");
}

void CUninstallEntryHandler::OnKey(HKEY hKey, const CString&, const CString& strSubKeyName)
{
    CUninstallEntry Info;
    Info.m_strKey = strSubKeyName;

    HKEY hAppKey = NULL;
    if (RegOpenKeyA(hKey, strSubKeyName, &hAppKey) != ERROR_SUCCESS)
        return;
    BOOL bListed = ReadListedText(hAppKey, "DisplayName", Info.m_strDisplayName) &&
                   ReadListedText(hAppKey, "UninstallString", Info.m_strUninstallCommand);
    RegCloseKey(hAppKey);

    if (bListed)
        m_pManager->GetEntries().push_back(Info);
}
