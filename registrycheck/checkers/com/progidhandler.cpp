/*
 * Judges each top-level HKCR key that could be a ProgID by the default value of its clsid subkey.
 * A ProgID error is recorded when that class is unregistered or was reported by the CLSID walk.
 */
#include "progidhandler.h"

#include "comobjecterror.h"
#include "core/errorlist.h"
#include "core/valuetext.h"
#include "core/wholeread.h"

#include <algorithm>

void CProgidHandler::OnValue(HKEY, const CString&, const CString&, DWORD, DWORD)
{
    ASSERT(FALSE);
}

void CProgidHandler::OnKey(HKEY hKey, const CString& /*strKeyPath*/,
                           const CString& strSubKeyName)
{
    // Extensions belong to the file associations; CLSID and TypeLib are no ProgIDs.
    if (strSubKeyName.IsEmpty() || strSubKeyName[0] == '.' ||
        strSubKeyName.CompareNoCase("clsid") == 0 || strSubKeyName.CompareNoCase("typelib") == 0)
        return;
    CString strClsid;
    DWORD dwType = REG_NONE;
    // A key without a readable clsid default value is no ProgID to judge and is skipped.
    if (!ReadSubKeyValueText(hKey, strSubKeyName + "\\clsid", "", VALUE_BUFFER_SIZE, strClsid,
                             dwType))
        return;
    if (dwType != REG_SZ && dwType != REG_EXPAND_SZ)
        return;
    // The whole-value read is checked only for a class already judged invalid, so a clipped value
    // is never reported.
    if (IsClsidValid(strClsid) || !IsWholeSubKeyValue(hKey, strSubKeyName + "\\clsid", ""))
        return;
    CComObjectError* pError = new CComObjectError;
    pError->SetName(strSubKeyName);
    pError->SetKind(COM_KIND_PROGID);
    m_pErrors->Add(pError);
}

// The match uses the case-sensitive Compare. A reported class spelled in another letter case is
// therefore not caught here and falls through to the registry lookup.
BOOL CProgidHandler::IsClsidValid(const CString& strClsid)
{
    // Exact spelling: only the very name the CLSID walk reported.
    if (std::find_if(m_plstBadClsid->begin(), m_plstBadClsid->end(), [&](const CString& strBad) {
            return strBad.Compare(strClsid) == 0;
        }) != m_plstBadClsid->end())
        return FALSE;
    // The reported list is checked first because a reported class still has its key, so the key
    // test alone would pass it.
    return IsClassesKeyExist("CLSID\\" + strClsid);
}
