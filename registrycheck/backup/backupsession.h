// The backup actions of one run of the program, stored as one session file in the backup folder.
//
// The file: the session's SYSTEMTIME (16 bytes), the number of records (4 bytes), then per record
// its kind (4 bytes: 0 key, 1 value), the description and the REGEDIT4 text, each as a 4-byte
// length and that many bytes. Integers are little-endian; there is nothing else.
#pragma once

#include "backupaction.h"

#include <vector>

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
    // Adds the action once its record is in the session's file in strFolder, flushed to the
    // disk; FALSE, with nothing added, when it cannot be stored. From the first call on, the
    // session keeps that file current: each later action appends its record (the cost grows with
    // the record, not with the file), and an action that leaves the session, destroyed after a
    // restore or a failed deletion, takes its record out; the file goes when no action is left.
    BOOL AppendAction(CBackupAction* pAction, const CString& strFolder);
    // For the end of the run: leaves the file in strFolder holding the session's actions (written
    // whole only when it is not current already), or no file when there is no action; the file
    // is no longer kept current afterwards.
    void Finish(const CString& strFolder);
    // Told by the list when the action at nIndex has left it.
    void OnActionRemoved(size_t nIndex);
    CBackupActionList& GetActions();
    UINT GetActionCount() const;
    SYSTEMTIME& GetTime();
    void SetTime(const SYSTEMTIME& time);
    const CString& GetFileName() const;

    // Writes the whole file under a temporary name beside it and then replaces the old file, so
    // that a failed write leaves the old file as it was; FALSE when anything failed (also for an
    // empty folder, which would put the file at the root of the drive).
    BOOL Save(const CString& strFolder);
    // FALSE on the first read that fails, on a record kind other than 0 or 1, or when the file
    // does not open; the actions read until then stay in the session.
    BOOL Load(const CString& strFolder);
    // One length-prefixed text; a length beyond the end of the file fails before any buffer is
    // set aside, and a failed read leaves the text unchanged.
    BOOL ReadString(HANDLE hFile, CString& str);

private:
    CString GetPath(const CString& strFolder) const;
    // The list, and pNewAction after it when given, as the whole file.
    BOOL WriteWhole(const CString& strFolder, CBackupAction* pNewAction);
    BOOL AppendRecord(CBackupAction* pAction);
    BOOL TruncateLastRecord();

    CString m_strFileName;
    SYSTEMTIME m_time;
    CBackupActionList m_actions;
    // The folder of the file that the session keeps current; empty while it keeps none.
    CString m_strJournalFolder;
    // TRUE while the file holds exactly the records of the list, each at its start below.
    BOOL m_bFileCurrent;
    std::vector<ULONGLONG> m_recordStarts;
    ULONGLONG m_nFileEnd;
};
