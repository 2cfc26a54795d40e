#include "backupmanager.h"

#include "backupkeyaction.h"
#include "backupvalueaction.h"
#include "core/registryerror.h"
#include "filetests/pathhelpers.h"

#include <shlwapi.h>

#include <cstring>
#include <vector>

namespace
{
const char kSessionExtension[] = ".bkp";

// "*.bkp" also finds longer extensions, through the short names of the files.
BOOL IsSessionFileName(const char* pszName)
{
    size_t nLength = strlen(pszName);
    size_t nExtension = sizeof(kSessionExtension) - 1;
    return nLength > nExtension && lstrcmpiA(pszName + nLength - nExtension, kSessionExtension) == 0;
}
}

CBackupManager::CBackupManager() : m_startTime()
{
    GetLocalTime(&m_startTime);
    m_startTime.wMilliseconds = 0;
    m_currentSession.SetTime(m_startTime);

    // Without a folder that the ANSI calls can name, no backup can be stored and nothing is
    // deleted.
    CString strProgramFolder = GetProgramFolder();
    if (!strProgramFolder.IsEmpty())
        m_strFolder = strProgramFolder + "\\Backup";

    if (!m_strFolder.IsEmpty() && !PathFileExistsA(m_strFolder))
        CreateDirectoryA(m_strFolder, NULL);
    LoadSessions();
}

CBackupManager::~CBackupManager()
{
    m_currentSession.Finish(m_strFolder);
    for (std::vector<CBackupSession*>::iterator itActions = m_sessions.begin();
         itActions != m_sessions.end(); ++itActions)
        delete *itActions;
}

BOOL CBackupManager::DeleteKey(HKEY hRoot, const CString& strParentPath,
                               const CString& strKeyName)
{
    return Perform(new CBackupKeyAction(hRoot, strParentPath, strKeyName));
}

BOOL CBackupManager::DeleteValue(HKEY hRoot, const CString& strKeyPath,
                                 const CString& strValueName)
{
    return Perform(new CBackupValueAction(hRoot, strKeyPath, strValueName));
}

void CBackupManager::FixErrors(const std::vector<CRegistryError*>& errors,
                               std::vector<BOOL>& fixed)
{
    fixed.assign(errors.size(), FALSE);
    for (size_t i = 0; i < errors.size(); ++i)
        fixed[i] = errors[i]->Fix();
}

CString& CBackupManager::GetFolder()
{
    return m_strFolder;
}

CBackupSession* CBackupManager::GetCurrentSession()
{
    return &m_currentSession;
}

std::vector<CBackupSession*>* CBackupManager::GetSessions()
{
    return &m_sessions;
}

void CBackupManager::LoadSessions()
{
    if (m_strFolder.IsEmpty())
        return;
    WIN32_FIND_DATAA FindData;
    HANDLE hFind = FindFirstFileA(m_strFolder + "\\*.bkp", &FindData);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!IsSessionFileName(FindData.cFileName))
            continue;
        CBackupSession* pActionList = new CBackupSession(FindData.cFileName);
        if (pActionList->LoadUnheld(m_strFolder))
            m_sessions.push_back(pActionList);
        else
            delete pActionList;
    } while (FindNextFileA(hFind, &FindData));
    FindClose(hFind);
}

BOOL CBackupManager::Perform(CBackupAction* pAction)
{
    // The backup is on the disk before anything is deleted: nothing goes without its record.
    if (!pAction->CanApply() || !m_currentSession.AppendAction(pAction, m_strFolder)) {
        delete pAction;
        return FALSE;
    }
    BOOL bDeleted = pAction->Apply();
    // Nothing was deleted: the action takes its record with it.
    if (!bDeleted && pAction->IsPresent())
        delete pAction;
    return bDeleted;
}

CBackupManager* GetBackupManager()
{
    static CBackupManager backupManager;
    return &backupManager;
}
