/*
 * Implements an App Paths registry error: it reports the subkey named m_strName under
 * HKLM\APP_PATHS_KEY as its location, and its Fix deletes that subkey through the backup manager.
 */
#include "apppatherror.h"

#include "areakeys.h"
#include "areas.h"
#include "backupmanager.h"

UINT CAppPathError::GetArea()
{
    return AREA_APP_PATHS;
}

BOOL CAppPathError::Fix()
{
    return GetBackupManager()->DeleteKey(HKEY_LOCAL_MACHINE, APP_PATHS_KEY, m_strName);
}

BOOL CAppPathError::GetReason(CString& strReason)
{
    strReason.Format("Application %s not exist", m_strName.GetString());
    return TRUE;
}

BOOL CAppPathError::GetLocation(CString& strLocation)
{
    strLocation.Format("HKLM\\" APP_PATHS_KEY "\\%s", m_strName.GetString());
    return TRUE;
}
