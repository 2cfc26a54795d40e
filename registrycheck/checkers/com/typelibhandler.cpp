#include "typelibhandler.h"

#include "comobjecterror.h"
#include "core/errorlist.h"
#include "filetests/filetest.h"
#include "core/valuetext.h"
#include "core/wholeread.h"
#include "filetests/pathhelpers.h"

namespace
{
const char kTypeLibPrefix[] = "TypeLib\\";
}

void CTypelibHandler::OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName,
                              DWORD dwType, DWORD /*dwSize*/)
{
    if ((dwType != REG_SZ && dwType != REG_EXPAND_SZ) || !strValueName.IsEmpty())
        return;
    int nBackslash = strKeyPath.ReverseFind('\\');
    if (nBackslash < 0)
        return;
    CString strKeyNameCopy = strKeyPath.Mid(nBackslash + 1);
    if (strKeyNameCopy.CompareNoCase("win32") != 0)
        return;

    CString strAppPath;
    if (!ReadValueText(hKey, "", VALUE_BUFFER_SIZE, strAppPath, dwType))
        return;
    if (IsFileExist(strAppPath, dwType))
        return;
    // Not reported when it cannot be tested: not read whole, or too long for the file tests.
    if (!FitsFileTests(strAppPath) || !IsWholeSubKeyValue(HKEY_CLASSES_ROOT, strKeyPath, ""))
        return;

    // The record names the library's key, the first component below TypeLib.
    CString strObjectId = strKeyPath.Mid(sizeof(kTypeLibPrefix) - 1);
    int nFirstBackslash = strObjectId.Find('\\');
    if (nFirstBackslash >= 0)
        strObjectId = strObjectId.Left(nFirstBackslash);
    CComObjectError* pError = new CComObjectError;
    pError->SetName(strObjectId);
    pError->SetKind(COM_KIND_TYPELIB);
    m_pErrors->Add(pError);
}

void CTypelibHandler::OnKey(HKEY, const CString&, const CString&)
{
    ASSERT(FALSE);
}

BOOL CTypelibHandler::IsFileExist(const CString& strTypeLib, DWORD /*dwType*/)
{
    CFileTest Test(strTypeLib);
    Test.Trim();
    if (Test.Exists())
        return TRUE;
    Test.Expand();
    if (Test.Exists())
        return TRUE;
    if (Test.IsEmpty())
        return FALSE;
    Test.Unquote();
    if (Test.ProgramExists(TRUE) || Test.ResourceFileExists())
        return TRUE;
    // A file with a resource number behind a reference is as valid as one without.
    return Test.ExpandInput() && (Test.WordPrefixExists() || Test.ResourceFileExists());
}
