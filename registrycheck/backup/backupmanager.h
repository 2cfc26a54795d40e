// The one backup service: every deletion of registry data in the program goes through it, so
// that it can be restored.
//
// It owns the backup folder "Backup" beside the program's executable (made when missing), the
// sessions of earlier runs loaded from it at construction, and the current session, whose file
// it keeps current: each action's record is in that file, flushed, before its data is deleted,
// so that a run killed at any moment leaves every completed deletion restorable. A run that ends
// without actions leaves no file.
#pragma once

#include "afx.h"
#include "backupsession.h"

#include <functional>
#include <vector>

class CRegistryError;

// One deletion that the manager backs up: the key hRoot\strParentPath\strName with everything
// below it, or (bValue) the value strName of the key hRoot\strParentPath.
struct CBackupTarget
{
    CBackupTarget() : hRoot(NULL), bValue(FALSE) {}
    CBackupTarget(HKEY hRootKey, const CString& strParent, const CString& strEntryName,
                  BOOL bIsValue)
        : hRoot(hRootKey), strParentPath(strParent), strName(strEntryName), bValue(bIsValue)
    {
    }

    HKEY hRoot;
    CString strParentPath;
    CString strName;
    BOOL bValue;
};

class CBackupManager
{
public:
    CBackupManager();
    ~CBackupManager();
    CBackupManager(const CBackupManager&) = delete;
    CBackupManager& operator=(const CBackupManager&) = delete;

    // Back up, then delete root\strParentPath\strKeyName with its subtree; TRUE when deleted.
    // Nothing is deleted when the backup could not be made whole or its record could not be
    // stored. A deletion that fails after part of the subtree is gone still keeps its action
    // (and returns FALSE).
    BOOL DeleteKey(HKEY hRoot, const CString& strParentPath, const CString& strKeyName);
    // Back up, then delete one value (empty name: the default value); TRUE when deleted.
    BOOL DeleteValue(HKEY hRoot, const CString& strKeyPath, const CString& strValueName);
    // The repair of "Fix errors": fixes the records in their order; fixed[i] is TRUE when the
    // i-th record's entry was deleted. The records stay where they are. Deletions are backed up
    // a group at a time: the group's exports, then its records stored with one flush, then its
    // deletions, and a deletion that removed nothing takes its record out again. A group holds
    // no two deletions of which one could change what the other exports. fnStop, when given, is
    // asked before each group; once it says stop, the records not begun stay unfixed.
    void FixErrors(const std::vector<CRegistryError*>& errors, std::vector<BOOL>& fixed,
                   const std::function<bool()>& fnStop = std::function<bool()>());

    // Empty when the program's folder cannot be named through the ANSI calls: then nothing is
    // stored, loaded or deleted.
    CString& GetFolder();
    CBackupSession* GetCurrentSession();
    // The sessions of earlier runs that loaded, in the order the folder search found them.
    std::vector<CBackupSession*>* GetSessions();
    // Loads every session file (name ending in ".bkp") of the folder; a file that does not load,
    // or that another running copy holds as its current session, is left alone.
    void LoadSessions();
    // Takes out of the loaded sessions' files the records of restored actions that they still
    // hold (the destruction does too); for the end of the user's session, after which the
    // system may end the process before any destructor runs. Calling it again does no harm.
    void FinishLoadedSessions();

private:
    // Stores the action's record, applies the action and keeps it when something of its data is
    // gone.
    BOOL Perform(CBackupAction* pAction);

    CString m_strFolder;
    CBackupSession m_currentSession;
    std::vector<CBackupSession*> m_sessions;
    SYSTEMTIME m_startTime;
};

// The one manager of the program, built at the first call; its destruction is registered right
// then, so that the program's start-up decides its place among the static objects by calling this
// at the right moment.
CBackupManager* GetBackupManager();
