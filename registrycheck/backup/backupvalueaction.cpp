/*
 * Takes a REGEDIT4 copy of one registry value when constructed, and deletes that value from the
 * registry on Apply; GetType gives 1, the value kind of a session file record.
 */
#include "backupvalueaction.h"

#include "regexport.h"

CBackupValueAction::CBackupValueAction() = default;

CBackupValueAction::CBackupValueAction(HKEY hRoot, const CString& strParentPath,
                                       const CString& strValueName)
    : CBackupAction(hRoot, strParentPath, strValueName)
{
    m_strDescription.Format("VALUE: %s (%s)", m_strName.GetString(),
                            (GetHivePrefix(m_hRoot) + m_strParentPath).GetString());
    // The export runs at construction, before any deletion, with the header and without recursion;
    // its result is kept in m_bExported.
    m_bExported = ExportRegistry(m_hRoot, m_strParentPath, m_strName, TRUE, &m_strText, TRUE);
}

BOOL CBackupValueAction::Apply()
{
    HKEY hKey = OpenParentKey();
    if (hKey == NULL)
        return FALSE;
    LONG lResult = RegDeleteValueA(hKey, m_strName);
    RegCloseKey(hKey);
    if (lResult != ERROR_SUCCESS)
        return FALSE;
    // Only a successful RegDeleteValueA clears m_bPresent; a failed open or delete leaves it as it
    // was.
    m_bPresent = FALSE;
    return TRUE;
}

int CBackupValueAction::GetType()
{
    return 1;
}
