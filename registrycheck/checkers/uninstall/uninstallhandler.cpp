/*
 * Judges one Uninstall subkey at a time. It reads the subkey's UninstallString and tests whether
 * the program that command line starts exists. Only when it does not, and the reading can be
 * tested whole, does it append a CUninstallError named after the subkey. The walk hands it subkeys
 * only, so OnValue is never meant to run.
 */
#include "uninstallhandler.h"

#include "core/errorlist.h"
#include "filetests/filetest.h"
#include "filetests/pathhelpers.h"
#include "uninstallerror.h"
#include "core/valuetext.h"
#include "core/wholeread.h"

void CUninstallHandler::OnValue(HKEY, const CString&, const CString&, DWORD, DWORD)
{
    ASSERT(FALSE);
}

void CUninstallHandler::OnKey(HKEY hKey, const CString& /*strKeyPath*/,
                              const CString& strSubKeyName)
{
    CString strUninstall;
    DWORD dwType = REG_NONE;
    // When the text cannot be read, the entry is not reported.
    if (!ReadSubKeyValueText(hKey, strSubKeyName, "UninstallString", VALUE_BUFFER_SIZE,
                             strUninstall, dwType))
        return;
    if (dwType != REG_SZ && dwType != REG_EXPAND_SZ)
        return;
    // Only a REG_EXPAND_SZ text is expanded before the test; the length check below still looks at
    // the raw text.
    CString strTested = dwType == REG_EXPAND_SZ ? ExpandEnvString(strUninstall) : strUninstall;
    if (IsFileExist(strTested))
        return;
    // Not reported when it cannot be tested: not read whole, or too long for the file tests.
    if (!FitsFileTests(strUninstall) ||
        !IsWholeSubKeyValue(hKey, strSubKeyName, "UninstallString"))
        return;
    CUninstallError* pError = new CUninstallError;
    pError->SetName(strSubKeyName);
    m_pErrors->Add(pError);
}

// Tries the whole text as a path first, untrimmed. Only then does it trim and unquote, and try the
// path again, the search path bare, with .exe and with .com, and last the word-prefix test.
BOOL CUninstallHandler::IsFileExist(const CString& strUninstall)
{
    CFileTest Test(strUninstall);
    if (Test.Exists())
        return TRUE;
    Test.Trim();
    // An all-blank command counts as missing.
    if (Test.IsEmpty())
        return FALSE;
    Test.Unquote();
    return Test.Exists() || Test.InPath() || Test.InPath(".exe") || Test.InPath(".com") ||
           Test.WordPrefixExists();
}
