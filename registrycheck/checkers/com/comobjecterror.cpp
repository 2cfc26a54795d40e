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

BOOL CComObjectError::Fix()
{
    switch (m_nKind) {
    case COM_KIND_CLSID: return FixClsid();
    case COM_KIND_PROGID: return FixProgId();
    case COM_KIND_TYPELIB: return FixTypeLib();
    case COM_KIND_APPID: return FixAppId();
    }
    ASSERT(FALSE);
    return FALSE;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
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

BOOL CComObjectError::FixClsid()
{
    return GetBackupManager()->DeleteKey(HKEY_CLASSES_ROOT, "CLSID", m_strName);
}

BOOL CComObjectError::FixProgId()
{
    return GetBackupManager()->DeleteKey(HKEY_CLASSES_ROOT, "", m_strName);
}

BOOL CComObjectError::FixTypeLib()
{
    return GetBackupManager()->DeleteKey(HKEY_CLASSES_ROOT, "TypeLib", m_strName);
}

BOOL CComObjectError::FixAppId()
{
    return GetBackupManager()->DeleteKey(HKEY_CLASSES_ROOT, "AppId", m_strName);
}
