#include "serviceshandler.h"

#include "core/errorlist.h"
#include "filetests/filetest.h"
#include "filetests/nativefileview.h"
#include "filetests/pathhelpers.h"
#include "serviceerror.h"
#include "core/valuetext.h"
#include "core/wholeread.h"

namespace
{
const char kNtPrefix[] = "\\??\\";
const char kSystemRootPrefix[] = "\\SystemRoot\\";

BOOL StartsWithNoCase(const CString& strText, const char* pszPrefix)
{
    CString strPrefix(pszPrefix);
    return strText.GetLength() >= strPrefix.GetLength() &&
           strText.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) == 0;
}
}

void CServicesHandler::OnValue(HKEY, const CString&, const CString&, DWORD, DWORD)
{
    ASSERT(FALSE);
}

void CServicesHandler::OnKey(HKEY hKey, const CString& /*strKeyPath*/,
                             const CString& strSubKeyName)
{
    CString strImagePath;
    DWORD dwType = REG_NONE;
    if (!ReadSubKeyValueText(hKey, strSubKeyName, "ImagePath", VALUE_BUFFER_SIZE, strImagePath,
                             dwType))
        return;
    if (dwType != REG_SZ && dwType != REG_EXPAND_SZ)
        return;
    if (IsFileExist(strImagePath, dwType))
        return;
    // Not reported when it cannot be tested: not read whole, or too long for the file tests.
    if (!FitsFileTests(strImagePath) || !IsWholeSubKeyValue(hKey, strSubKeyName, "ImagePath"))
        return;
    CServiceError* pError = new CServiceError;
    pError->SetName(strSubKeyName);
    m_pErrors->Add(pError);
}

BOOL CServicesHandler::IsFileExist(CString strServiceCopy, DWORD dwType)
{
    // The services key is the same for 32-bit and 64-bit programs and names the system's own
    // drivers and programs: a 32-bit scan on 64-bit Windows looks for them where they are.
    CNativeFileView NativeView;
    if (StartsWithNoCase(strServiceCopy, kNtPrefix))
        strServiceCopy = strServiceCopy.Mid(sizeof(kNtPrefix) - 1);
    BOOL bSystemRoot = StartsWithNoCase(strServiceCopy, kSystemRootPrefix);
    if (bSystemRoot)
        strServiceCopy = "%SYSTEMROOT%\\" + strServiceCopy.Mid(sizeof(kSystemRootPrefix) - 1);

    CFileTest Test(strServiceCopy);
    Test.Trim();
    if (Test.IsEmpty())
        return FALSE;
    Test.Unquote();
    // A REG_SZ image path keeps its other references unexpanded, in the retry of A as well.
    BOOL bExpand = dwType == REG_EXPAND_SZ || bSystemRoot;
    if (bExpand)
        Test.Expand();
    return Test.ProgramExists(FALSE) || (bExpand && Test.ExpandInput() && Test.WordPrefixExists());
}
