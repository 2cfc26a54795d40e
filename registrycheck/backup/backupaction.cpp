#include "backupaction.h"

#include "backupsession.h"
#include "filewrite.h"
#include "regverify.h"
#include "filetests/pathhelpers.h"

#include <shellapi.h>

#include <algorithm>

namespace
{
// How long a restore waits for regedit.exe to finish its import.
const DWORD kImportTimeout = 60000;

// An import that did not end in time still reads the restore file: no later restore may replace
// the file before it has ended.
HANDLE g_hPendingImport = NULL;

BOOL WaitForPendingImport()
{
    if (g_hPendingImport == NULL)
        return TRUE;
    if (WaitForSingleObject(g_hPendingImport, kImportTimeout) != WAIT_OBJECT_0)
        return FALSE;
    CloseHandle(g_hPendingImport);
    g_hPendingImport = NULL;
    return TRUE;
}
}

CBackupAction::CBackupAction()
    : m_hRoot(NULL), m_bPresent(FALSE), m_bExported(FALSE), m_pOwner(NULL)
{
}

CBackupAction::CBackupAction(HKEY hRoot, const CString& strParentPath, const CString& strName)
    : m_strName(strName), m_strParentPath(strParentPath), m_hRoot(hRoot), m_bPresent(TRUE),
      m_bExported(FALSE), m_pOwner(NULL)
{
    m_strParentPath.Trim('\\');
}

void CBackupActionList::Remove(CBackupAction* pAction)
{
    iterator itFind = std::find(begin(), end(), pAction);
    if (itFind == end())
        return;
    size_t nIndex = static_cast<size_t>(std::distance(begin(), itFind));
    erase(itFind);
    if (m_pJournal != NULL)
        m_pJournal->OnActionRemoved(nIndex);
}

CBackupAction::~CBackupAction()
{
    if (m_pOwner != NULL)
        m_pOwner->Remove(this);
}

void CBackupAction::SetOwner(CBackupActionList* pOwner)
{
    m_pOwner = pOwner;
}

CString CBackupAction::GetHivePrefix(HKEY hRoot)
{
    if (hRoot == HKEY_LOCAL_MACHINE)
        return "HKLM\\";
    if (hRoot == HKEY_CURRENT_USER)
        return "HKCU\\";
    if (hRoot == HKEY_CLASSES_ROOT)
        return "HKCR\\";
    return CString();
}

CString CBackupAction::GetDescription()
{
    return m_strDescription;
}

CString CBackupAction::GetRegText()
{
    return m_strText;
}

void CBackupAction::SetDescription(const CString& strDescription)
{
    m_strDescription = strDescription;
}

void CBackupAction::SetRegText(const CString& strRegText)
{
    m_strText = strRegText;
}

BOOL CBackupAction::IsPresent()
{
    return m_bPresent;
}

BOOL CBackupAction::CanApply() const
{
    return m_bPresent && m_hRoot != NULL && m_bExported;
}

HKEY CBackupAction::OpenParentKey()
{
    if (!CanApply())
        return NULL;
    HKEY hKey = NULL;
    if (RegOpenKeyA(m_hRoot, m_strParentPath.IsEmpty() ? NULL : m_strParentPath.GetString(),
                    &hKey) != ERROR_SUCCESS)
        return NULL;
    return hKey;
}

BOOL CBackupAction::Restore()
{
    if (m_bPresent || !WaitForPendingImport())
        return FALSE;

    char szTempFileName[MAX_PATH];
    DWORD dwLength = GetTempPathA(MAX_PATH, szTempFileName);
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return FALSE;
    CString strPath(szTempFileName);
    strPath.TrimRight("\\/");
    strPath += "\\bmrbkp.reg";

    CString strData = m_strText;
    if (!WriteWholeFile(strPath, GENERIC_ALL, strData.GetString(),
                        static_cast<DWORD>(strData.GetLength()), FALSE))
        return FALSE;

    // Quoted: the temporary folder may hold spaces.
    CString strParameters = "/s \"" + strPath + "\"";
    CString strProgram = ExpandEnvString("%systemroot%\\regedit.exe");
    if (strProgram.IsEmpty())
        return FALSE;

    SHELLEXECUTEINFOA sei = {};
    sei.cbSize = sizeof(sei);
    sei.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    sei.lpFile = strProgram;
    sei.lpParameters = strParameters;
    sei.lpDirectory = "";
    sei.nShow = SW_HIDE;
    if (!ShellExecuteExA(&sei) || sei.hProcess == NULL)
        return FALSE;
    if (WaitForSingleObject(sei.hProcess, kImportTimeout) != WAIT_OBJECT_0) {
        g_hPendingImport = sei.hProcess;
        return FALSE;
    }
    CloseHandle(sei.hProcess);
    // regedit ends the same way whatever it imported: only the registry tells.
    if (!IsRegTextPresent(m_strText))
        return FALSE;
    m_bPresent = TRUE;
    return TRUE;
}
