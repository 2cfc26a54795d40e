/*
 * An error record for one value under HKLM's shared DLL key, named by m_strName. The reason and
 * location texts both name that value, and the repair deletes it through the backup manager.
 */
#include "shareddllerror.h"

#include "areakeys.h"
#include "areas.h"
#include "backupmanager.h"

UINT CSharedDllError::GetArea()
{
    return AREA_SHARED_DLLS;
}

BOOL CSharedDllError::Fix()
{
    // Deletes only the named value; the key and its other values stay.
    return GetBackupManager()->DeleteValue(HKEY_LOCAL_MACHINE, SHARED_DLLS_KEY, m_strName);
}

BOOL CSharedDllError::GetReason(CString& strReason)
{
    strReason.Format("Shared dll %s not exists", m_strName.GetString());
    return TRUE;
}

BOOL CSharedDllError::GetLocation(CString& strLocation)
{
    strLocation.Format("HKLM\\" SHARED_DLLS_KEY " (VALUE:%s)", m_strName.GetString());
    return TRUE;
}
