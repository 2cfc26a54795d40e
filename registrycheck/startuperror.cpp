/*
 * An error record for one Run value, whose program is missing, in HKLM or HKCU as m_nHive says.
 * The repair deletes that value through the backup manager, and the location names the same hive.
 */
#include "startuperror.h"

#include "areakeys.h"
#include "areas.h"
#include "backupmanager.h"

CStartupError::CStartupError() : m_nHive(STARTUP_HIVE_HKLM)
{
}

UINT CStartupError::GetArea()
{
    return AREA_STARTUP;
}

BOOL CStartupError::Fix()
{
    // Any hive other than STARTUP_HIVE_HKCU, the HKLM default included, maps to
    // HKEY_LOCAL_MACHINE, matching the else branch of GetLocation.
    HKEY hRoot = m_nHive == STARTUP_HIVE_HKCU ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    return GetBackupManager()->DeleteValue(hRoot, RUN_KEY, m_strName);
}

BOOL CStartupError::GetReason(CString& strReason)
{
    strReason.Format("Application %s is not exist", m_strName.GetString());
    return TRUE;
}

BOOL CStartupError::GetLocation(CString& strLocation)
{
    if (m_nHive == STARTUP_HIVE_HKCU)
        strLocation.Format("HKCU\\" RUN_KEY " (VALUE:%s)", m_strName.GetString());
    else
        strLocation.Format("HKLM\\" RUN_KEY " (VALUE:%s)", m_strName.GetString());
    return TRUE;
}
