/*
 * Reports each extension key of HKCR whose REG_SZ default value names a ProgID that has no key of
 * its own.
 */
#include "fileassociationhandler.h"

#include "core/errorlist.h"
#include "fileassociationerror.h"
#include "core/valuetext.h"
#include "core/wholeread.h"

void CFileAssociationHandler::OnValue(HKEY, const CString&, const CString&, DWORD, DWORD)
{
    ASSERT(FALSE);
}

void CFileAssociationHandler::OnKey(HKEY hKey, const CString& /*strKeyPath*/,
                                    const CString& strSubKeyName)
{
    // Only names starting with a dot are extensions; ProgIDs and the rest of the root are left to
    // other checks.
    if (strSubKeyName.IsEmpty() || strSubKeyName[0] != '.')
        return;
    CString strProgId;
    DWORD dwType = REG_NONE;
    if (!ReadSubKeyValueText(hKey, strSubKeyName, "", VALUE_BUFFER_SIZE, strProgId, dwType))
        return;
    // Only REG_SZ is judged, so REG_EXPAND_SZ and every other type are passed over without a
    // report.
    if (dwType != REG_SZ || IsProgIdExist(strProgId))
        return;
    // A ProgID read with "?" in place of what the registry holds opens nothing.
    if (!IsWholeSubKeyValue(hKey, strSubKeyName, ""))
        return;
    CFileAssociationError* pError = new CFileAssociationError;
    pError->SetName(strSubKeyName);
    m_pErrors->Add(pError);
}

BOOL CFileAssociationHandler::IsProgIdExist(const CString& strProgId)
{
    return IsClassesKeyExist(strProgId);
}
