#include "appidhandler.h"

#include "comobjecterror.h"
#include "core/errorlist.h"
#include "core/valuetext.h"
#include "core/wholeread.h"

namespace
{
// A GUID in braces with its terminator, and a few bytes to spare.
const DWORD kAppIdBufferSize = 50;
}

void CAppidHandler::OnValue(HKEY, const CString&, const CString&, DWORD, DWORD)
{
    ASSERT(FALSE);
}

void CAppidHandler::OnKey(HKEY hKey, const CString& /*strKeyPath*/,
                          const CString& strSubKeyName)
{
    // Names in braces are the AppIDs themselves; the others are executable names.
    if (strSubKeyName.IsEmpty() || strSubKeyName[0] == '{')
        return;
    CString strAppId;
    DWORD dwType = REG_NONE;
    if (!ReadSubKeyValueText(hKey, strSubKeyName, "AppID", kAppIdBufferSize, strAppId, dwType))
        return;
    if (IsAppIdExist(strAppId) || !IsWholeSubKeyValue(hKey, strSubKeyName, "AppID"))
        return;
    CComObjectError* pError = new CComObjectError;
    pError->SetName(strSubKeyName);
    pError->SetKind(COM_KIND_APPID);
    m_pErrors->Add(pError);
}

BOOL CAppidHandler::IsAppIdExist(const CString& strAppId)
{
    return IsClassesKeyExist("AppId\\" + strAppId);
}
