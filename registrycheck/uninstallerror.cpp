/*
 * An error record for one subkey of HKLM's Uninstall key, named by m_strName. The repair deletes
 * that whole subkey through the backup manager, and the location gives its full path.
 */
#include "uninstallerror.h"

#include "areakeys.h"
#include "areas.h"
#include "backupmanager.h"

UINT CUninstallError::GetArea()
{
    return AREA_UNINSTALL;
}

BOOL CUninstallError::Fix()
{
    // DeleteKey takes the parent key and the subkey's name, so the whole subtree goes, not just
    // one value.
    return GetBackupManager()->DeleteKey(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, m_strName);
}

BOOL CUninstallError::GetReason(CString& strReason)
{
    strReason.Format("Application %s already uninstalled", m_strName.GetString());
    return TRUE;
}

BOOL CUninstallError::GetLocation(CString& strLocation)
{
    strLocation.Format("HKLM\\" UNINSTALL_KEY "\\%s", m_strName.GetString());
    return TRUE;
}
