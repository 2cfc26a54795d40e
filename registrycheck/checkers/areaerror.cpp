/*
 * Each method reads the area's AREA_ERROR_INFO row and adds only the stored name, which Fix and
 * GetTarget address below the row's key path.
 */
#include "areaerror.h"

#include "backup/backupmanager.h"

UINT CAreaError::GetArea()
{
    return m_pInfo->nArea;
}

BOOL CAreaError::Fix()
{
    // bValue picks a value in pszKeyPath, or else a subkey of it with its subtree.
    if (m_pInfo->bValue)
        return GetBackupManager()->DeleteValue(m_pInfo->hRoot, m_pInfo->pszKeyPath, m_strName);
    return GetBackupManager()->DeleteKey(m_pInfo->hRoot, m_pInfo->pszKeyPath, m_strName);
}

BOOL CAreaError::GetTarget(CBackupTarget& target)
{
    target = CBackupTarget(m_pInfo->hRoot, m_pInfo->pszKeyPath, m_strName, m_pInfo->bValue);
    return TRUE;
}

// The formats are the areas' constant rows, each with one %s.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
BOOL CAreaError::GetReason(CString& strReason)
{
    // The name "foo.exe" with "Application %s not exist" gives "Application foo.exe not exist".
    strReason.Format(m_pInfo->pszReason, m_strName.GetString());
    return TRUE;
}

BOOL CAreaError::GetLocation(CString& strLocation)
{
    strLocation.Format(m_pInfo->pszLocation, m_strName.GetString());
    return TRUE;
}
#pragma GCC diagnostic pop
