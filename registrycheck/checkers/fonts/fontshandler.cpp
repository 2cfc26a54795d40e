#include "fontshandler.h"

#include "core/errorlist.h"
#include "filetests/filetest.h"
#include "fonterror.h"
#include "filetests/pathhelpers.h"
#include "core/valuetext.h"
#include "core/wholeread.h"

void CFontsHandler::OnValue(HKEY hKey, const CString& /*strKeyPath*/,
                            const CString& strValueName, DWORD dwType, DWORD /*dwSize*/)
{
    CString strValueData;
    if (!ReadValueText(hKey, strValueName, VALUE_BUFFER_SIZE, strValueData, dwType))
        return;
    CString strTested = dwType == REG_EXPAND_SZ ? ExpandEnvString(strValueData) : strValueData;
    if (IsFileExist(strTested))
        return;
    // Not reported when it cannot be tested: not read whole, or too long for the file tests.
    if (FitsFileTests(strValueData) && IsWholeValue(hKey, strValueName))
        Report(strValueName);
}

void CFontsHandler::OnKey(HKEY, const CString&, const CString&)
{
    ASSERT(FALSE);
}

BOOL CFontsHandler::IsFileExist(const CString& strFont)
{
    CFileTest Test(strFont);
    Test.Trim();
    if (Test.Exists())
        return TRUE;
    if (Test.IsEmpty())
        return FALSE;
    Test.Unquote();
    if (Test.Exists())
        return TRUE;
    // Most fonts are registered by their bare file name in the system's folder.
    Test.SetPathCopy(ExpandEnvString("%SYSTEMROOT%\\Fonts\\" + Test.GetPathCopy()));
    return Test.Exists();
}

void CFontsHandler::Report(const CString& strValueName)
{
    CFontError* pError = new CFontError;
    pError->SetName(strValueName);
    m_pErrors->Add(pError);
}
