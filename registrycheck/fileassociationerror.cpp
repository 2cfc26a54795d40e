/*
 * Each method builds its result from the extension name the record holds, all under
 * HKEY_CLASSES_ROOT.
 */
#include "fileassociationerror.h"

#include "areas.h"
#include "backupmanager.h"

UINT CFileAssociationError::GetArea()
{
    return AREA_FILE_ASSOC;
}

BOOL CFileAssociationError::Fix()
{
    return GetBackupManager()->DeleteKey(HKEY_CLASSES_ROOT, "", m_strName);
}

BOOL CFileAssociationError::GetReason(CString& strReason)
{
    // GetString hands Format a plain pointer, which its variable argument list needs.
    strReason.Format("%s extension associated with invalid application", m_strName.GetString());
    return TRUE;
}

BOOL CFileAssociationError::GetLocation(CString& strLocation)
{
    strLocation.Format("HKCR\\%s", m_strName.GetString());
    return TRUE;
}
