#include "shareddllhandler.h"

#include "core/errorlist.h"
#include "core/wholeread.h"
#include "filetests/pathhelpers.h"
#include "shareddllerror.h"

#include <shlwapi.h>

void CSharedDllHandler::OnValue(HKEY hKey, const CString& /*strKeyPath*/,
                                const CString& strValueName, DWORD dwType, DWORD /*dwSize*/)
{
    // The data is a use count: any other type is broken whatever the name says.
    if (dwType == REG_DWORD && IsFileExist(strValueName))
        return;
    // Not reported when it cannot be tested: not read whole, or too long for the file tests.
    if (dwType == REG_DWORD && !FitsFileTests(strValueName))
        return;
    if (IsWholeValue(hKey, strValueName))
        Report(strValueName);
}

void CSharedDllHandler::OnKey(HKEY, const CString&, const CString&)
{
    ASSERT(FALSE);
}

BOOL CSharedDllHandler::IsFileExist(const CString& strPath)
{
    return PathFileExistsA(strPath) || FindFileInPath(strPath);
}

void CSharedDllHandler::Report(const CString& strValueName)
{
    CSharedDllError* pError = new CSharedDllError;
    pError->SetName(strValueName);
    m_pErrors->Add(pError);
}
