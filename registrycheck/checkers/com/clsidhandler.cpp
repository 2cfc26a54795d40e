#include "clsidhandler.h"

#include "comobjecterror.h"
#include "core/errorlist.h"
#include "filetests/filetest.h"
#include "core/valuetext.h"

void CClsidHandler::OnValue(HKEY, const CString&, const CString&, DWORD, DWORD)
{
    ASSERT(FALSE);
}

void CClsidHandler::OnKey(HKEY hKey, const CString& /*strKeyPath*/,
                          const CString& strSubKeyName)
{
    // A class with an InprocServer32 key is judged by that key alone.
    HKEY hServerKey = NULL;
    if (RegOpenKeyA(hKey, strSubKeyName + "\\InprocServer32", &hServerKey) != ERROR_SUCCESS &&
        RegOpenKeyA(hKey, strSubKeyName + "\\LocalServer32", &hServerKey) != ERROR_SUCCESS)
        return;
    CString strAppName;
    DWORD dwType = REG_NONE;
    BOOL bRead = ReadValueText(hServerKey, "", VALUE_BUFFER_SIZE, strAppName, dwType);
    RegCloseKey(hServerKey);
    if (!bRead || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return;
    if (IsFileExist(strAppName, dwType))
        return;
    CComObjectError* pError = new CComObjectError;
    pError->SetName(strSubKeyName);
    pError->SetKind(COM_KIND_CLSID);
    m_pErrors->Add(pError);
    m_plstBadClsid->Add(strSubKeyName);
}

BOOL CClsidHandler::IsFileExist(const CString& strServer, DWORD /*dwType*/)
{
    CFileTest Test(strServer);
    Test.Trim();
    Test.Expand();
    if (Test.Exists())
        return TRUE;
    if (Test.IsEmpty())
        return FALSE;
    Test.Unquote();
    return Test.ProgramExists(FALSE);
}
