#include "startuphandler.h"

#include "core/errorlist.h"
#include "filetests/filetest.h"
#include "filetests/nativefileview.h"
#include "startuperror.h"
#include "core/valuetext.h"
#include "core/wholeread.h"
#include "filetests/pathhelpers.h"

void CStartupHandler::OnValue(HKEY hKey, const CString& /*strKeyPath*/,
                              const CString& strValueName, DWORD dwType, DWORD /*dwSize*/)
{
    if (dwType != REG_SZ && dwType != REG_EXPAND_SZ)
        return;
    CString strValueData;
    if (!ReadValueText(hKey, strValueName, VALUE_BUFFER_SIZE, strValueData, dwType))
        return;
    // The test expands environment references itself.
    if (IsStartedFileExist(strValueData))
        return;
    // Not reported when it cannot be tested: not read whole, or too long for the file tests.
    if (!FitsFileTests(strValueData) || !IsWholeValue(hKey, strValueName))
        return;
    CStartupError* pError = new CStartupError;
    pError->SetName(strValueName);
    pError->SetHive(m_nHive);
    m_pErrors->Add(pError);
}

void CStartupHandler::OnKey(HKEY, const CString&, const CString&)
{
    ASSERT(FALSE);
}

BOOL CStartupHandler::IsStartedFileExist(const CString& strCommand)
{
    if (m_nHive != STARTUP_HIVE_HKCU)
        return IsFileExist(strCommand);
    // The user's Run key is the same for 32-bit and 64-bit programs, and the 64-bit shell starts
    // its commands: a 32-bit scan on 64-bit Windows looks for them where the shell does.
    CNativeFileView NativeView;
    return IsFileExist(strCommand);
}

BOOL CStartupHandler::IsFileExist(const CString& strCommand)
{
    CFileTest Test(strCommand);
    Test.Trim();
    if (Test.Exists())
        return TRUE;
    Test.Expand();
    if (Test.Exists())
        return TRUE;
    if (Test.IsEmpty())
        return FALSE;
    Test.Unquote();
    return Test.ProgramExists(TRUE) || (Test.ExpandInput() && Test.WordPrefixExists());
}
