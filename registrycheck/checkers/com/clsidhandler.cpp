/*
 * Judges each subkey of HKCR\CLSID by the default value of its InprocServer32 key or, when that
 * key cannot be opened, of its LocalServer32 key. A CLSID error is recorded when the named server
 * file is not found and the value could be tested.
 */
#include "clsidhandler.h"

#include "comobjecterror.h"
#include "core/errorlist.h"
#include "filetests/filetest.h"
#include "core/valuetext.h"
#include "core/wholeread.h"
#include "filetests/pathhelpers.h"

// The CLSID walk enumerates keys only, so a value call is unexpected here.
void CClsidHandler::OnValue(HKEY, const CString&, const CString&, DWORD, DWORD)
{
    ASSERT(FALSE);
}

void CClsidHandler::OnKey(HKEY hKey, const CString& /*strKeyPath*/,
                          const CString& strSubKeyName)
{
    // A class with an InprocServer32 key is judged by that key alone.
    HKEY hServerKey = NULL;
    CString strServerKey = strSubKeyName + "\\InprocServer32";
    // RegOpenKeyA fails both when the key is absent and when it cannot be opened, and either way
    // the LocalServer32 key is tried next. A class with neither key is skipped without a report.
    if (RegOpenKeyA(hKey, strServerKey, &hServerKey) != ERROR_SUCCESS) {
        strServerKey = strSubKeyName + "\\LocalServer32";
        if (RegOpenKeyA(hKey, strServerKey, &hServerKey) != ERROR_SUCCESS)
            return;
    }
    CString strAppName;
    DWORD dwType = REG_NONE;
    // The value is read before the key is closed. A failed read or a non-string type, such as
    // REG_BINARY, leaves the class alone.
    BOOL bRead = ReadValueText(hServerKey, "", VALUE_BUFFER_SIZE, strAppName, dwType);
    RegCloseKey(hServerKey);
    if (!bRead || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return;
    if (IsFileExist(strAppName, dwType))
        return;
    // Not reported when it cannot be tested: not read whole, or too long for the file tests.
    if (!FitsFileTests(strAppName) || !IsWholeSubKeyValue(hKey, strServerKey, ""))
        return;
    // The record is named by the subkey itself, so its location and backup target are
    // HKCR\CLSID\<subkey>.
    CComObjectError* pError = new CComObjectError;
    pError->SetName(strSubKeyName);
    pError->SetKind(COM_KIND_CLSID);
    m_pErrors->Add(pError);
    m_plstBadClsid->push_back(strSubKeyName);
}

BOOL CClsidHandler::IsFileExist(const CString& strServer, DWORD /*dwType*/)
{
    // The expanded text is tried as a path first, and an empty text fails. After that, the
    // unquoted text is tried as a program, and last comes the word-prefix test on the expanded
    // input.
    CFileTest Test(strServer);
    Test.Trim();
    Test.Expand();
    if (Test.Exists())
        return TRUE;
    if (Test.IsEmpty())
        return FALSE;
    Test.Unquote();
    return Test.ProgramExists(FALSE) || (Test.ExpandInput() && Test.WordPrefixExists());
}
