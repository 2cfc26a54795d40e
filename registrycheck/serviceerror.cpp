#include "serviceerror.h"

#include "areakeys.h"
#include "areas.h"
#include "backupmanager.h"

UINT CServiceError::GetArea()
{
    return AREA_SERVICES;
}

BOOL CServiceError::Fix()
{
    return GetBackupManager()->DeleteKey(HKEY_LOCAL_MACHINE, SERVICES_KEY, m_strName);
}

BOOL CServiceError::GetReason(CString& strReason)
{
    strReason.Format("Service %s is invalid", m_strName.GetString());
    return TRUE;
}

BOOL CServiceError::GetLocation(CString& strLocation)
{
    strLocation.Format("HKLM\\" SERVICES_KEY "\\%s", m_strName.GetString());
    return TRUE;
}
