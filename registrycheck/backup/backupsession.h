// The backup actions of one run of the program, stored as one session file in the backup folder.
//
// The file: the session's SYSTEMTIME (16 bytes), the number of records (4 bytes), then per record
// its kind (4 bytes: 0 key, 1 value), the description and the REGEDIT4 text, each as a 4-byte
// length and that many bytes. Integers are little-endian; there is nothing else.
#pragma once

#include "backupaction.h"

class CBackupSession
{
public:
    // A new session named by a new GUID: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.bkp".
    CBackupSession();
    // The session of an existing file, filled by Load.
    explicit CBackupSession(const CString& strFileName);
    ~CBackupSession();
    CBackupSession(const CBackupSession&) = delete;
    CBackupSession& operator=(const CBackupSession&) = delete;

    // The session owns the action from now on.
    void AddAction(CBackupAction* pAction);
    CBackupActionList& GetActions();
    UINT GetActionCount() const;
    SYSTEMTIME& GetTime();
    void SetTime(const SYSTEMTIME& time);
    const CString& GetFileName() const;

    // Writes the whole file under a temporary name beside it and then replaces the old file, so
    // that a failed write leaves the old file as it was; FALSE when anything failed.
    BOOL Save(const CString& strFolder);
    // FALSE on the first read that fails, on a record kind other than 0 or 1, or when the file
    // does not open; the actions read until then stay in the session.
    BOOL Load(const CString& strFolder);
    // One length-prefixed text; a length beyond the end of the file fails before any buffer is
    // set aside, and a failed read leaves the text unchanged.
    BOOL ReadString(HANDLE hFile, CString& str);

private:
    CString m_strFileName;
    SYSTEMTIME m_time;
    CBackupActionList m_actions;
};
