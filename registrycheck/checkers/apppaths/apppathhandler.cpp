/*
 * For each App Paths subkey, reads its default value; when that is REG_SZ or REG_EXPAND_SZ text
 * naming no existing file, adds a CAppPathError named after the subkey.
 */
#include "apppathhandler.h"

#include "apppatherror.h"
#include "core/errorlist.h"
#include "filetests/filetest.h"
#include "filetests/pathhelpers.h"
#include "core/valuetext.h"
#include "core/wholeread.h"

void CAppPathHandler::OnValue(HKEY, const CString&, const CString&, DWORD, DWORD)
{
    ASSERT(FALSE);
}

void CAppPathHandler::OnKey(HKEY hKey, const CString& /*strKeyPath*/,
                            const CString& strSubKeyName)
{
    CString strAppName;
    DWORD dwType = REG_NONE;
    if (!ReadSubKeyValueText(hKey, strSubKeyName, "", VALUE_BUFFER_SIZE, strAppName, dwType))
        return;
    if (dwType != REG_SZ && dwType != REG_EXPAND_SZ)
        return;
    // Expandable text is tested with its environment variables expanded, plain text as it stands.
    CString strTested = dwType == REG_EXPAND_SZ ? ExpandEnvString(strAppName) : strAppName;
    if (IsFileExist(strTested))
        return;
    // Not reported when it cannot be tested: not read whole, or too long for the file tests.
    if (!FitsFileTests(strAppName) || !IsWholeSubKeyValue(hKey, strSubKeyName, ""))
        return;
    CAppPathError* pError = new CAppPathError;
    pError->SetName(strSubKeyName);
    m_pErrors->Add(pError);
}

BOOL CAppPathHandler::IsFileExist(const CString& strPath)
{
    CFileTest Test(strPath);
    CString strPathCopy = Test.GetPathCopy();
    // Quotes are trimmed from both ends of the copy: a quoted C:\a b\x.exe is tested as C:\a
    // b\x.exe.
    Test.SetPathCopy(strPathCopy.Trim('"'));
    return Test.Exists();
}
