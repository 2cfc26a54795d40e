#include "backupmanager.h"

#include "backupkeyaction.h"
#include "backupvalueaction.h"

#include <shlwapi.h>

CBackupManager::CBackupManager() : m_startTime()
{
    GetLocalTime(&m_startTime);
    m_startTime.wMilliseconds = 0;
    m_currentSession.SetTime(m_startTime);

    char szModuleFileName[MAX_PATH];
    DWORD dwLength = GetModuleFileNameA(NULL, szModuleFileName, MAX_PATH);
    CString strModule(szModuleFileName, dwLength < MAX_PATH ? static_cast<int>(dwLength) : 0);
    int nSlash = strModule.ReverseFind('\\');
    m_strFolder = (nSlash >= 0 ? strModule.Left(nSlash) : strModule) + "\\Backup";

    if (!PathFileExistsA(m_strFolder))
        CreateDirectoryA(m_strFolder, NULL);
    LoadSessions();
}

CBackupManager::~CBackupManager()
{
    if (m_currentSession.GetActionCount() > 0)
        m_currentSession.Save(m_strFolder);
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
    WIN32_FIND_DATAA FindData;
    HANDLE hFind = FindFirstFileA(m_strFolder + "\\*.bkp", &FindData);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        CBackupSession* pActionList = new CBackupSession(FindData.cFileName);
        if (pActionList->Load(m_strFolder))
            m_sessions.push_back(pActionList);
        else
            delete pActionList;
    } while (FindNextFileA(hFind, &FindData));
    FindClose(hFind);
}

BOOL CBackupManager::Perform(CBackupAction* pAction)
{
    BOOL bDeleted = pAction->Apply();
    if (bDeleted || !pAction->IsPresent())
        m_currentSession.AddAction(pAction);
    else
        delete pAction;
    return bDeleted;
}

CBackupManager* GetBackupManager()
{
    static CBackupManager backupManager;
    return &backupManager;
}
