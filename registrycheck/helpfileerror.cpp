/*
 * The record of a missing help file: Fix deletes its value under the HKLM help files key through
 * the backup manager, and the reason and the location both name that value.
 */
#include "helpfileerror.h"

#include "areakeys.h"
#include "areas.h"
#include "backupmanager.h"

UINT CHelpFileError::GetArea()
{
    return AREA_HELP_FILES;
}

BOOL CHelpFileError::Fix()
{
    return GetBackupManager()->DeleteValue(HKEY_LOCAL_MACHINE, HELP_FILES_KEY, m_strName);
}

BOOL CHelpFileError::GetReason(CString& strReason)
{
    strReason.Format("File %s is absent", m_strName.GetString());
    return TRUE;
}

BOOL CHelpFileError::GetLocation(CString& strLocation)
{
    strLocation.Format("HKLM\\" HELP_FILES_KEY " (VALUE %s)", m_strName.GetString());
    return TRUE;
}
