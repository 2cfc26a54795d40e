// The backup actions of one run of the program, stored as one session file in the backup folder.
//
// The file: the session's SYSTEMTIME (16 bytes), the number of records (4 bytes), then per record
// its kind (4 bytes: 0 key, 1 value), the description and the REGEDIT4 text, each as a 4-byte
// length and that many bytes. Integers are little-endian; there is nothing else.
#pragma once

#include "backupaction.h"

#include <string>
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
    // While it keeps the file current, the session holds it open with writing and deleting
    // denied to others, so that no other running copy lists it or writes to it.
    BOOL AppendAction(CBackupAction* pAction, const CString& strFolder);
    // The same for a group of actions, all or none: their records are stored with one flush.
    BOOL AppendActions(const std::vector<CBackupAction*>& actions, const CString& strFolder);
    // Destroys actions of the session and takes their records out of its file with one change:
    // the file is cut when they were its last records, and written whole otherwise.
    void RemoveActions(const std::vector<CBackupAction*>& actions);
    // For the end of the run: leaves the file in strFolder holding the session's actions (written
    // whole only when it is not current already), or no file when there is no action; the file
    // is no longer kept current, nor held, afterwards. For a session loaded from its file: takes
    // out of the file the records of restored actions that are still there, as Save would, and
    // writes nothing when there are none.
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
    // A session that was loaded from its file shares that file with every other running copy that
    // listed it: its file is read again, and the records of the actions that left this session
    // since are taken out of it, and nothing else; the session then holds what the file holds.
    // FALSE, with the file untouched, when it does not load or another copy holds it as its
    // current session.
    BOOL Save(const CString& strFolder);
    // Restores the action of this session; once restored, it leaves the session, destroyed, and
    // pAction is NULL. For a session loaded from its file, which other running copies may share,
    // the file is read again first and the action is imported only while its record is still
    // there; one that another copy restored since leaves the session unrestored (FALSE, pAction
    // NULL). From that look until the restored record is out of the file, no other copy restores;
    // others store and list session files meanwhile. A restored action whose record cannot be
    // taken out of the file now (the file held by another program, a full disk) is restored all
    // the same (TRUE): every later Save and the Finish try again. FALSE, with the action kept,
    // when the file cannot be read or the import fails.
    BOOL RestoreAction(CBackupAction*& pAction, const CString& strFolder);
    // FALSE on the first read that fails, on a record kind other than 0 or 1, or when the file
    // does not open; the actions read until then stay in the session.
    BOOL Load(const CString& strFolder);
    // Load, for a session file that no running copy holds as its current session: FALSE when the
    // file cannot be opened for writing (the holder denies it), as well.
    BOOL LoadUnheld(const CString& strFolder);
    // One length-prefixed text; a length beyond the end of the file fails before any buffer is
    // set aside, and a failed read leaves the text unchanged.
    BOOL ReadString(HANDLE hFile, CString& str);

    // For the tests of a killed run: called between every two steps of a change of a session
    // file, so that a test can stop the writer there.
    typedef void (*StepHook)();
    static void SetStepHook(StepHook pfnHook);
    // For the tests of running copies that wait for each other: how long this program waits for
    // the session files' turn (60 seconds otherwise), so that a wait shorter than a hold shows.
    static void SetTurnTimeout(DWORD dwMilliseconds);

private:
    CString GetPath(const CString& strFolder) const;
    // The list, and newActions after it, as the whole file.
    BOOL WriteWhole(const CString& strFolder, const std::vector<CBackupAction*>& newActions);
    // Replaces the file by these bytes through a temporary file beside it; while the session
    // keeps its file current, it holds the new file as it held the old one.
    BOOL ReplaceFile(const CString& strFolder, const std::string& data);
    // Stops holding the file that the session keeps current.
    void Release();
    // For a session without actions: stops holding its file and deletes it, under the session
    // files' turn, so that no other copy lists the file in between; FALSE, with the file still
    // held, when the turn is not had.
    BOOL RemoveEmptiedFile();
    BOOL LoadFrom(HANDLE hFile);
    // The bytes of the records of the session's actions, in order.
    std::vector<std::string> GetRecords();
    BOOL MergeIntoFile(const CString& strFolder);
    // While the session files' turn is held: the shared file as it is now, into onDisk; FALSE
    // when it does not load or another copy holds it as its current session.
    BOOL ReadShared(const CString& strFolder, CBackupSession& onDisk);
    // While the turn is held: writes the file read into onDisk without the records that this
    // session took out since it last read the file, and with those that it added; result is
    // what the file then holds.
    BOOL WriteOwnChanges(const CString& strFolder, CBackupSession& onDisk,
                         std::vector<std::string>& result);
    // Takes the turn, reads the shared file again and writes this session's changes into it;
    // the list stays as it is. FALSE, with the changes left for the next try, when any of it
    // fails.
    BOOL TakeOutOwnChanges(const CString& strFolder);
    BOOL AppendRecords(const std::vector<CBackupAction*>& actions);
    // Cuts the file after its first nKeep records.
    BOOL TruncateRecords(size_t nKeep);

    CString m_strFileName;
    SYSTEMTIME m_time;
    CBackupActionList m_actions;
    // The folder of the file that the session keeps current; empty while it keeps none.
    CString m_strJournalFolder;
    // TRUE while the file holds exactly the records of the list, each at its start below.
    BOOL m_bFileCurrent;
    std::vector<ULONGLONG> m_recordStarts;
    ULONGLONG m_nFileEnd;
    // The file that the session keeps current, held open; NULL while it keeps none.
    HANDLE m_hFile;
    // TRUE once the session was loaded from its file; the records it then held, as the file did.
    BOOL m_bLoaded;
    std::vector<std::string> m_loadedRecords;
};
