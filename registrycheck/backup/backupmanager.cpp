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
// The records of a repair are stored this many at a time, with one flush before their deletions.
const size_t kRepairGroupSize = 64;

// Where a deletion lies, comparable with another: the key path (the deleted key's own, or the
// key that holds the deleted value) below a root, in upper case. HKEY_CLASSES_ROOT shows the
// classes of both HKLM and HKCU, so all three spellings of a class key become one.
CString JoinKey(const CString& strParent, const CString& strName)
{
    return strName.IsEmpty() ? strParent : strParent + "\\" + strName;
}

CString GetTargetKey(const CBackupTarget& target)
{
    CString strPath = target.strParentPath;
    strPath.Trim('\\');
    if (!target.bValue)
        strPath = strPath.IsEmpty() ? target.strName : JoinKey(strPath, target.strName);
    strPath.MakeUpper();
    const CString strClasses = "SOFTWARE\\CLASSES";
    if (target.hRoot == HKEY_CLASSES_ROOT)
        return JoinKey("CLASSES", strPath);
    if (target.hRoot == HKEY_LOCAL_MACHINE || target.hRoot == HKEY_CURRENT_USER) {
        if (strPath == strClasses)
            return "CLASSES";
        if (strPath.Left(strClasses.GetLength() + 1) == strClasses + "\\")
            return JoinKey("CLASSES", strPath.Mid(strClasses.GetLength() + 1));
    }
    CString strRoot;
    strRoot.Format("%p", static_cast<void*>(target.hRoot));
    return JoinKey(strRoot, strPath);
}

// TRUE when strInner is strOuter or a key below it.
BOOL IsKeyWithin(const CString& strInner, const CString& strOuter)
{
    return strInner == strOuter || (strInner.GetLength() > strOuter.GetLength() &&
                                    strInner.Left(strOuter.GetLength() + 1) == strOuter + "\\");
}

// TRUE when one deletion can change what the other exports or deletes: a key and anything at or
// below it, or the same value twice. Deletions that touch each other are not exported ahead of
// each other.
BOOL Touches(const CBackupTarget& first, const CString& strFirstKey, const CBackupTarget& second,
             const CString& strSecondKey)
{
    if (first.bValue && second.bValue)
        return strFirstKey == strSecondKey && first.strName.CompareNoCase(second.strName) == 0;
    if (!first.bValue && !second.bValue)
        return IsKeyWithin(strFirstKey, strSecondKey) || IsKeyWithin(strSecondKey, strFirstKey);
    return first.bValue ? IsKeyWithin(strFirstKey, strSecondKey)
                        : IsKeyWithin(strSecondKey, strFirstKey);
}

CBackupAction* MakeAction(const CBackupTarget& target)
{
    if (target.bValue)
        return new CBackupValueAction(target.hRoot, target.strParentPath, target.strName);
    return new CBackupKeyAction(target.hRoot, target.strParentPath, target.strName);
}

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
    FinishLoadedSessions();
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
                               std::vector<BOOL>& fixed, const std::function<bool()>& fnStop)
{
    fixed.assign(errors.size(), FALSE);
    size_t nNext = 0;
    // A stop is taken between groups: a group's records are stored before its deletions, so
    // once begun it is carried through.
    while (nNext < errors.size() && !(fnStop && fnStop())) {
        // A group: records whose deletions do not touch each other, exported before any of
        // them is deleted. A record that is not one such deletion is fixed alone.
        std::vector<size_t> members;
        std::vector<CBackupTarget> targets;
        std::vector<CString> keys;
        std::vector<CBackupAction*> actions;
        for (; nNext < errors.size() && actions.size() < kRepairGroupSize; ++nNext) {
            CBackupTarget target;
            if (!errors[nNext]->GetTarget(target)) {
                if (actions.empty()) {
                    fixed[nNext] = errors[nNext]->Fix();
                    ++nNext;
                }
                break;
            }
            CString strKey = GetTargetKey(target);
            BOOL bTouches = FALSE;
            for (size_t i = 0; i < targets.size() && !bTouches; ++i)
                bTouches = Touches(target, strKey, targets[i], keys[i]);
            if (bTouches)
                break;
            CBackupAction* pAction = MakeAction(target);
            if (!pAction->CanApply()) {
                delete pAction;
                continue;
            }
            members.push_back(nNext);
            targets.push_back(target);
            keys.push_back(strKey);
            actions.push_back(pAction);
        }
        if (actions.empty())
            continue;

        // The group's records are on the disk before the first of its deletions.
        if (!m_currentSession.AppendActions(actions, m_strFolder)) {
            for (CBackupAction* pAction : actions)
                delete pAction;
            continue;
        }
        std::vector<CBackupAction*> failed;
        for (size_t i = 0; i < actions.size(); ++i) {
            fixed[members[i]] = actions[i]->Apply();
            // Nothing was deleted: the action takes its record with it.
            if (!fixed[members[i]] && actions[i]->IsPresent())
                failed.push_back(actions[i]);
        }
        m_currentSession.RemoveActions(failed);
    }
}

void CBackupManager::FinishLoadedSessions()
{
    // A restored record that its session's file still holds goes now, or it would be restored
    // again over what the user has changed since.
    for (CBackupSession* pSession : m_sessions)
        pSession->Finish(m_strFolder);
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
