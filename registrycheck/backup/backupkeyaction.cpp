/*
 * Exports a key and its whole subtree as text when the action is built, and deletes them on Apply.
 * When the deletion fails, a fresh export that differs from the stored text shows that part of the
 * subtree is already gone, so the action stays restorable.
 */
#include "backupkeyaction.h"

#include "regexport.h"

#include <shlwapi.h>

CBackupKeyAction::CBackupKeyAction() = default;

CBackupKeyAction::CBackupKeyAction(HKEY hRoot, const CString& strParentPath,
                                   const CString& strKeyName)
    : CBackupAction(hRoot, strParentPath, strKeyName)
{
    m_strDescription = "KEY:" + GetHivePrefix(m_hRoot) + GetKeyPath();
    // OpenParentKey returns NULL unless this export succeeded, so Apply deletes nothing after a
    // partial export.
    m_bExported = ExportRegistry(m_hRoot, GetKeyPath(), NULL, TRUE, &m_strText, TRUE);
}

BOOL CBackupKeyAction::Apply()
{
    HKEY hKey = OpenParentKey();
    if (hKey == NULL)
        return FALSE;
    LONG lResult = SHDeleteKeyA(hKey, m_strName);
    RegCloseKey(hKey);
    if (lResult == ERROR_SUCCESS) {
        m_bPresent = FALSE;
        return TRUE;
    }
    // The deletion may have stopped halfway through the subtree: whatever is no longer as it was
    // exported must stay restorable.
    CString strNow;
    if (!ExportRegistry(m_hRoot, GetKeyPath(), NULL, TRUE, &strNow, TRUE) || strNow != m_strText)
        m_bPresent = FALSE;
    return FALSE;
}

int CBackupKeyAction::GetType()
{
    return 0;
}

CString CBackupKeyAction::GetKeyPath() const
{
    // An empty parent means the key sits directly under the root: parent "" with name "Foo" gives
    // "Foo", while parent "A" gives "A\Foo".
    return m_strParentPath.IsEmpty() ? m_strName : m_strParentPath + "\\" + m_strName;
}
