/*
 * Turns a COM record's kind and name into its reason text, its HKCR location and the backup target
 * of the key that Fix deletes. Both tables are indexed by the kind value, so their order must
 * match the COM_KIND_ numbers 0 to 3.
 */
#include "comobjecterror.h"

#include "core/areas.h"
#include "backup/backupmanager.h"

namespace
{
struct ComKindTexts
{
    const char* pszReason;
    const char* pszLocation;
};

// By kind: CLSID, ProgID, type library, application ID.
const ComKindTexts kKindTexts[] = {
    {"CLSID %s is invalid", "HKCR\\CLSID\\%s"},
    {"ProgID %s is invalid", "HKCR\\%s"},
    {"Type Library %s is invalid", "HKCR\\TypeLib\\%s"},
    {"Application ID %s is invalid", "HKCR\\AppID\\%s"},
};

// An out-of-range kind asserts in debug builds and otherwise falls back to the CLSID texts, so it
// never indexes past the table.
const ComKindTexts& TextsOf(int nKind)
{
    ASSERT(nKind >= COM_KIND_CLSID && nKind <= COM_KIND_APPID);
    if (nKind < COM_KIND_CLSID || nKind > COM_KIND_APPID)
        nKind = COM_KIND_CLSID;
    return kKindTexts[nKind];
}
}

CComObjectError::CComObjectError() : m_nKind(COM_KIND_CLSID)
{
}

UINT CComObjectError::GetArea()
{
    return AREA_COM_OBJECTS;
}

// Deletes nothing when the kind has no target. Otherwise the backup manager deletes the whole key
// that the record names, under its parent.
BOOL CComObjectError::Fix()
{
    CBackupTarget target;
    if (!GetTarget(target))
        return FALSE;
    return GetBackupManager()->DeleteKey(target.hRoot, target.strParentPath, target.strName);
}

BOOL CComObjectError::GetTarget(CBackupTarget& target)
{
    // By kind: the key below HKCR that holds the entry.
    static const char* const kParentPaths[] = {"CLSID", "", "TypeLib", "AppId"};
    // Unlike the texts, an unknown kind is refused here rather than mapped to CLSID, so Fix never
    // deletes under a guessed parent.
    if (m_nKind < COM_KIND_CLSID || m_nKind > COM_KIND_APPID) {
        ASSERT(FALSE);
        return FALSE;
    }
    // A ProgID's parent is the empty path, so its key sits directly below HKCR. For example, kind
    // 2 with name N targets HKCR\TypeLib\N.
    target = CBackupTarget(HKEY_CLASSES_ROOT, kParentPaths[m_nKind], m_strName, FALSE);
    return TRUE;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
// The format comes from the table, hence the silenced warning; each entry has exactly one %s,
// which the name fills.
BOOL CComObjectError::GetReason(CString& strReason)
{
    strReason.Format(TextsOf(m_nKind).pszReason, m_strName.GetString());
    return TRUE;
}

BOOL CComObjectError::GetLocation(CString& strLocation)
{
    strLocation.Format(TextsOf(m_nKind).pszLocation, m_strName.GetString());
    return TRUE;
}
#pragma GCC diagnostic pop
