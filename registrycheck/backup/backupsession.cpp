#include "backupsession.h"

#include "backupkeyaction.h"
#include "backupvalueaction.h"
#include "filewrite.h"
#include "namedturn.h"
#include "restoreturn.h"

#include <objbase.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// The running copies of the program take turns at what makes a session file appear, go or change
// its place and at the test whether a file is held, so that none of them sees the file of
// another's current session unheld for a moment while it is replaced. The turn is held only for
// such a look or change, never through an import, so that this wait is always far longer than a
// hold.
const char kSessionFilesMutexName[] = "Local\\Clearwell.SessionFiles";
DWORD g_dwSessionFilesTimeout = 60000;

class CSessionFilesTurn : public CNamedTurn
{
public:
    CSessionFilesTurn() : CNamedTurn(kSessionFilesMutexName, g_dwSessionFilesTimeout) {}
};

// Opens a session file for writing with writing and deleting denied to others: it fails while
// another copy holds the file as its current session.
HANDLE OpenForWriting(const CString& strPath)
{
    HANDLE hFile = CreateFileA(strPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, NULL,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    return hFile == INVALID_HANDLE_VALUE ? NULL : hFile;
}

BOOL ReadExactly(HANDLE hFile, void* pBuffer, DWORD dwLength)
{
    DWORD dwRead = 0;
    return ReadFile(hFile, pBuffer, dwLength, &dwRead, NULL) && dwRead == dwLength;
}

void AppendDword(std::string& data, DWORD dwValue)
{
    for (int i = 0; i < 4; ++i)
        data += static_cast<char>((dwValue >> (8 * i)) & 0xff);
}

void AppendText(std::string& data, const CString& str)
{
    AppendDword(data, static_cast<DWORD>(str.GetLength()));
    data.append(str.GetString(), static_cast<size_t>(str.GetLength()));
}

void AppendRecordBytes(std::string& data, CBackupAction* pAction)
{
    AppendDword(data, static_cast<DWORD>(pAction->GetType()));
    AppendText(data, pAction->GetDescription());
    AppendText(data, pAction->GetRegText());
}

// The action of one record's bytes, as AppendRecordBytes made them; NULL for another kind.
CBackupAction* MakeAction(const std::string& record)
{
    DWORD dwType = 0;
    DWORD dwLength = 0;
    memcpy(&dwType, record.data(), 4);
    CBackupAction* pAction = NULL;
    if (dwType == 0)
        pAction = new CBackupKeyAction();
    else if (dwType == 1)
        pAction = new CBackupValueAction();
    else
        return NULL;
    memcpy(&dwLength, record.data() + 4, 4);
    pAction->SetDescription(CString(record.data() + 8, static_cast<int>(dwLength)));
    size_t nText = 8 + dwLength;
    DWORD dwTextLength = 0;
    memcpy(&dwTextLength, record.data() + nText, 4);
    pAction->SetRegText(CString(record.data() + nText + 4, static_cast<int>(dwTextLength)));
    return pAction;
}

// How often each record stands in the list.
std::map<std::string, int> CountRecords(const std::vector<std::string>& records)
{
    std::map<std::string, int> counts;
    for (const std::string& record : records)
        ++counts[record];
    return counts;
}

BOOL WriteAt(HANDLE hFile, ULONGLONG nOffset, const void* pData, DWORD dwLength)
{
    LARGE_INTEGER nPosition;
    nPosition.QuadPart = static_cast<LONGLONG>(nOffset);
    DWORD dwWritten = 0;
    return SetFilePointerEx(hFile, nPosition, NULL, FILE_BEGIN) &&
           WriteFile(hFile, pData, dwLength, &dwWritten, NULL) && dwWritten == dwLength;
}

CBackupSession::StepHook g_pfnStepHook = NULL;

// Between two steps of a change of a file; always TRUE, to sit in a chain of steps.
BOOL StepDone()
{
    if (g_pfnStepHook != NULL)
        g_pfnStepHook();
    return TRUE;
}

// Where the count of records stands in a session file, after the session's time.
const ULONGLONG kCountOffset = sizeof(SYSTEMTIME);

// The bytes that the file still holds after the current position.
ULONGLONG GetRemainingBytes(HANDLE hFile)
{
    LARGE_INTEGER nSize = {};
    LARGE_INTEGER nPosition = {};
    LARGE_INTEGER nZero = {};
    if (!GetFileSizeEx(hFile, &nSize) ||
        !SetFilePointerEx(hFile, nZero, &nPosition, FILE_CURRENT) ||
        nPosition.QuadPart > nSize.QuadPart)
        return 0;
    return static_cast<ULONGLONG>(nSize.QuadPart - nPosition.QuadPart);
}
}

CBackupSession::CBackupSession()
    : m_time(), m_bFileCurrent(FALSE), m_nFileEnd(0), m_hFile(NULL), m_bLoaded(FALSE)
{
    GUID guid;
    LPOLESTR pGuidStr = NULL;
    if (CoCreateGuid(&guid) == S_OK && StringFromCLSID(guid, &pGuidStr) == S_OK) {
        m_strFileName = CString(pGuidStr) + ".bkp";
        CoTaskMemFree(pGuidStr);
    }
}

CBackupSession::CBackupSession(const CString& strFileName)
    : m_strFileName(strFileName), m_time(), m_bFileCurrent(FALSE), m_nFileEnd(0), m_hFile(NULL),
      m_bLoaded(FALSE)
{
}

CBackupSession::~CBackupSession()
{
    // The file keeps what it holds: destroying the actions restores nothing.
    m_actions.SetJournal(NULL);
    while (!m_actions.empty())
        delete m_actions.front();
    Release();
}

void CBackupSession::AddAction(CBackupAction* pAction)
{
    pAction->SetOwner(&m_actions);
    m_actions.push_back(pAction);
    m_bFileCurrent = FALSE;
}

BOOL CBackupSession::AppendAction(CBackupAction* pAction, const CString& strFolder)
{
    return AppendActions(std::vector<CBackupAction*>(1, pAction), strFolder);
}

BOOL CBackupSession::AppendActions(const std::vector<CBackupAction*>& actions,
                                   const CString& strFolder)
{
    if (strFolder.IsEmpty() || m_strFileName.IsEmpty() ||
        (!m_strJournalFolder.IsEmpty() && strFolder != m_strJournalFolder))
        return FALSE;
    if (actions.empty())
        return TRUE;
    m_strJournalFolder = strFolder;
    m_actions.SetJournal(this);
    BOOL bStored = m_bFileCurrent ? AppendRecords(actions) : WriteWhole(strFolder, actions);
    if (!bStored) {
        // What a failed append left behind is unknown: the next action writes the file whole.
        m_bFileCurrent = FALSE;
        return FALSE;
    }
    for (CBackupAction* pAction : actions) {
        pAction->SetOwner(&m_actions);
        m_actions.push_back(pAction);
    }
    m_bFileCurrent = TRUE;
    return TRUE;
}

void CBackupSession::RemoveActions(const std::vector<CBackupAction*>& actions)
{
    if (actions.empty())
        return;
    // Whether the actions are the list's last ones, which the file then loses by a cut.
    size_t nKeep = m_actions.size();
    size_t nLast = 0;
    size_t nIndex = 0;
    for (CBackupActionList::iterator it = m_actions.begin(); it != m_actions.end();
         ++it, ++nIndex) {
        if (std::find(actions.begin(), actions.end(), *it) != actions.end()) {
            nKeep = std::min(nKeep, nIndex);
            nLast = nIndex + 1;
        }
    }
    BOOL bLastRecords = nLast == m_actions.size() && nLast - nKeep == actions.size();

    // The list does not tell of each; the file changes once afterwards.
    BOOL bJournal = !m_strJournalFolder.IsEmpty();
    m_actions.SetJournal(NULL);
    for (CBackupAction* pAction : actions)
        delete pAction;
    if (!bJournal)
        return;
    m_actions.SetJournal(this);
    if (m_actions.empty()) {
        RemoveEmptiedFile();
        m_bFileCurrent = FALSE;
    } else if (m_bFileCurrent && bLastRecords && nKeep == m_actions.size()) {
        m_bFileCurrent = TruncateRecords(nKeep);
    } else {
        m_bFileCurrent = WriteWhole(m_strJournalFolder, std::vector<CBackupAction*>());
    }
}

void CBackupSession::SetStepHook(StepHook pfnHook)
{
    g_pfnStepHook = pfnHook;
}

void CBackupSession::SetTurnTimeout(DWORD dwMilliseconds)
{
    g_dwSessionFilesTimeout = dwMilliseconds;
}

BOOL CBackupSession::RemoveEmptiedFile()
{
    CSessionFilesTurn turn;
    if (!turn.IsHeld())
        return FALSE;
    Release();
    DeleteFileA(GetPath(m_strJournalFolder));
    return TRUE;
}

void CBackupSession::Finish(const CString& strFolder)
{
    if (m_bLoaded && m_strJournalFolder.IsEmpty()) {
        // The file is shared and holds what the copies left: only the records of restored
        // actions that a failed rewrite left there go, or every later start would offer them.
        if (GetRecords() != m_loadedRecords)
            TakeOutOwnChanges(strFolder);
        return;
    }
    if (m_actions.empty()) {
        // The run ends: left, the file would offer its records at every later start, so it
        // goes even without the turn.
        if (!m_strJournalFolder.IsEmpty() && !RemoveEmptiedFile()) {
            Release();
            DeleteFileA(GetPath(m_strJournalFolder));
        }
    } else if (!m_bFileCurrent) {
        WriteWhole(strFolder, std::vector<CBackupAction*>());
    }
    Release();
    m_actions.SetJournal(NULL);
    m_strJournalFolder.Empty();
    m_bFileCurrent = FALSE;
}

void CBackupSession::OnActionRemoved(size_t nIndex)
{
    if (m_actions.empty()) {
        // A session without actions leaves no file; one that stays is replaced at the next
        // action, or tried again when the journal ends.
        RemoveEmptiedFile();
        m_bFileCurrent = FALSE;
        return;
    }
    if (m_bFileCurrent && nIndex + 1 == m_recordStarts.size()) {
        m_bFileCurrent = TruncateRecords(nIndex);
        return;
    }
    m_bFileCurrent = WriteWhole(m_strJournalFolder, std::vector<CBackupAction*>());
}

CString CBackupSession::GetPath(const CString& strFolder) const
{
    return strFolder + "\\" + m_strFileName;
}

BOOL CBackupSession::AppendRecords(const std::vector<CBackupAction*>& actions)
{
    std::string records;
    std::vector<ULONGLONG> recordStarts;
    for (CBackupAction* pAction : actions) {
        recordStarts.push_back(m_nFileEnd + records.size());
        AppendRecordBytes(records, pAction);
    }
    HANDLE hFile = m_hFile;
    if (hFile == NULL)
        return FALSE;
    // The records first, then the count that takes them in: a file cut off anywhere between them
    // still loads with the records that were counted.
    DWORD dwCount = static_cast<DWORD>(m_recordStarts.size());
    DWORD dwNewCount = dwCount + static_cast<DWORD>(actions.size());
    BOOL bStored =
        WriteAt(hFile, m_nFileEnd, records.data(), static_cast<DWORD>(records.size())) &&
        StepDone() && FlushFileBuffers(hFile) && StepDone() &&
        WriteAt(hFile, kCountOffset, &dwNewCount, sizeof(dwNewCount)) && StepDone() &&
        FlushFileBuffers(hFile) && StepDone();
    if (!bStored) {
        WriteAt(hFile, kCountOffset, &dwCount, sizeof(dwCount));
        return FALSE;
    }
    m_recordStarts.insert(m_recordStarts.end(), recordStarts.begin(), recordStarts.end());
    m_nFileEnd += records.size();
    return TRUE;
}

BOOL CBackupSession::TruncateRecords(size_t nKeep)
{
    HANDLE hFile = m_hFile;
    if (hFile == NULL)
        return FALSE;
    // The count first: the records beyond it are ignored until the cut.
    ULONGLONG nStart = m_recordStarts[nKeep];
    LARGE_INTEGER nPosition;
    nPosition.QuadPart = static_cast<LONGLONG>(nStart);
    DWORD dwCount = static_cast<DWORD>(nKeep);
    BOOL bDone = WriteAt(hFile, kCountOffset, &dwCount, sizeof(dwCount)) && StepDone() &&
                 FlushFileBuffers(hFile) && StepDone() &&
                 SetFilePointerEx(hFile, nPosition, NULL, FILE_BEGIN) && SetEndOfFile(hFile) &&
                 StepDone();
    if (!bDone)
        return FALSE;
    m_recordStarts.resize(nKeep);
    m_nFileEnd = nStart;
    return TRUE;
}

CBackupActionList& CBackupSession::GetActions()
{
    return m_actions;
}

UINT CBackupSession::GetActionCount() const
{
    return static_cast<UINT>(m_actions.size());
}

SYSTEMTIME& CBackupSession::GetTime()
{
    return m_time;
}

void CBackupSession::SetTime(const SYSTEMTIME& time)
{
    m_time = time;
}

const CString& CBackupSession::GetFileName() const
{
    return m_strFileName;
}

BOOL CBackupSession::Save(const CString& strFolder)
{
    if (m_bLoaded && m_strJournalFolder.IsEmpty())
        return MergeIntoFile(strFolder);
    BOOL bWritten = WriteWhole(strFolder, std::vector<CBackupAction*>());
    if (strFolder == m_strJournalFolder)
        m_bFileCurrent = bWritten;
    return bWritten;
}

std::vector<std::string> CBackupSession::GetRecords()
{
    std::vector<std::string> records;
    for (CBackupAction* pAction : m_actions) {
        std::string record;
        AppendRecordBytes(record, pAction);
        records.push_back(record);
    }
    return records;
}

BOOL CBackupSession::ReadShared(const CString& strFolder, CBackupSession& onDisk)
{
    HANDLE hFile = OpenForWriting(GetPath(strFolder));
    if (hFile == NULL)
        return FALSE;
    BOOL bRead = onDisk.LoadFrom(hFile);
    CloseHandle(hFile);
    return bRead;
}

BOOL CBackupSession::WriteOwnChanges(const CString& strFolder, CBackupSession& onDisk,
                                     std::vector<std::string>& result)
{
    std::map<std::string, int> removed = CountRecords(m_loadedRecords);
    std::vector<std::string> added;
    for (const std::string& record : GetRecords()) {
        if (removed[record] > 0)
            --removed[record];
        else
            added.push_back(record);
    }
    std::vector<std::string> now = onDisk.GetRecords();
    result.clear();
    for (const std::string& record : now) {
        if (removed[record] > 0)
            --removed[record];
        else
            result.push_back(record);
    }
    result.insert(result.end(), added.begin(), added.end());
    if (result == now)
        return TRUE;

    std::string data(reinterpret_cast<const char*>(&onDisk.m_time), sizeof(onDisk.m_time));
    AppendDword(data, static_cast<DWORD>(result.size()));
    for (const std::string& record : result)
        data += record;
    CString strPath = GetPath(strFolder);
    CString strTempPath = strPath + ".tmp";
    if (!WriteWholeFile(strTempPath, GENERIC_READ | GENERIC_WRITE, data.data(),
                        static_cast<DWORD>(data.size()), TRUE) ||
        !MoveFileExA(strTempPath, strPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(strTempPath);
        return FALSE;
    }
    return TRUE;
}

BOOL CBackupSession::MergeIntoFile(const CString& strFolder)
{
    if (strFolder.IsEmpty() || m_strFileName.IsEmpty())
        return FALSE;
    CSessionFilesTurn turn;
    if (!turn.IsHeld())
        return FALSE;
    // Other copies may have taken records out since this one read the file: it counts, not this
    // session's view of it.
    CBackupSession onDisk(m_strFileName);
    std::vector<std::string> result;
    if (!ReadShared(strFolder, onDisk) || !WriteOwnChanges(strFolder, onDisk, result))
        return FALSE;

    // The session now holds what the file holds: the actions that another copy restored leave
    // it too, so that they are not imported a second time.
    std::map<std::string, int> kept = CountRecords(result);
    for (CBackupActionList::iterator itAction = m_actions.begin(); itAction != m_actions.end();) {
        CBackupAction* pAction = *itAction++;
        std::string record;
        AppendRecordBytes(record, pAction);
        if (kept[record] > 0)
            --kept[record];
        else
            delete pAction;
    }
    if (GetRecords() != result) {
        while (!m_actions.empty())
            delete m_actions.front();
        for (const std::string& record : result) {
            if (CBackupAction* pAction = MakeAction(record))
                AddAction(pAction);
        }
    }
    m_loadedRecords = result;
    m_time = onDisk.m_time;
    return TRUE;
}

BOOL CBackupSession::RestoreAction(CBackupAction*& pAction, const CString& strFolder)
{
    if (!m_bLoaded || !m_strJournalFolder.IsEmpty()) {
        if (!pAction->Restore())
            return FALSE;
        delete pAction;
        pAction = NULL;
        return TRUE;
    }
    if (strFolder.IsEmpty() || m_strFileName.IsEmpty())
        return FALSE;
    // Another copy must not restore the same record between the look below and the rewrite: the
    // restore turn, which the import takes again, is held from the one to the other. The session
    // files' turn is held for the look and for the rewrite only: an import may last minutes,
    // and the copies that store or list session files meanwhile must not wait for it. The
    // rewrite reads the file again, since they may have changed it in between.
    CRestoreTurn restoreTurn;
    if (!restoreTurn.IsHeld())
        return FALSE;
    CBackupSession onDisk(m_strFileName);
    {
        CSessionFilesTurn turn;
        if (!turn.IsHeld() || !ReadShared(strFolder, onDisk))
            return FALSE;
    }

    // Records that this session took out and has not written yet are in the file still; only
    // those beyond them are left for this action.
    std::string record;
    AppendRecordBytes(record, pAction);
    std::map<std::string, int> taken = CountRecords(m_loadedRecords);
    for (const std::string& mine : GetRecords())
        if (taken[mine] > 0)
            --taken[mine];
    if (CountRecords(onDisk.GetRecords())[record] <= taken[record]) {
        // Another copy restored it: importing it again would write over what the user has
        // changed since. It leaves the session as it left the file.
        std::vector<std::string>::iterator itLoaded =
            std::find(m_loadedRecords.begin(), m_loadedRecords.end(), record);
        if (itLoaded != m_loadedRecords.end())
            m_loadedRecords.erase(itLoaded);
        delete pAction;
        pAction = NULL;
        return FALSE;
    }
    if (!pAction->Restore())
        return FALSE;
    delete pAction;
    pAction = NULL;
    // Restored, whether or not its record leaves the file now: should the rewrite fail, every
    // later save and the end of the run try again.
    TakeOutOwnChanges(strFolder);
    return TRUE;
}

BOOL CBackupSession::TakeOutOwnChanges(const CString& strFolder)
{
    if (strFolder.IsEmpty() || m_strFileName.IsEmpty())
        return FALSE;
    CSessionFilesTurn turn;
    CBackupSession onDisk(m_strFileName);
    std::vector<std::string> result;
    if (!turn.IsHeld() || !ReadShared(strFolder, onDisk) ||
        !WriteOwnChanges(strFolder, onDisk, result))
        return FALSE;
    // The list is left as it is, since the caller may hold its actions; the file now lacks
    // every record of those that left it.
    m_loadedRecords = GetRecords();
    return TRUE;
}

BOOL CBackupSession::WriteWhole(const CString& strFolder,
                                const std::vector<CBackupAction*>& newActions)
{
    if (strFolder.IsEmpty() || m_strFileName.IsEmpty())
        return FALSE;
    std::vector<ULONGLONG> recordStarts;
    std::string data(reinterpret_cast<const char*>(&m_time), sizeof(m_time));
    AppendDword(data, static_cast<DWORD>(m_actions.size() + newActions.size()));
    for (CBackupActionList::iterator itOperation = m_actions.begin();
         itOperation != m_actions.end(); ++itOperation) {
        recordStarts.push_back(data.size());
        AppendRecordBytes(data, *itOperation);
    }
    for (CBackupAction* pNewAction : newActions) {
        recordStarts.push_back(data.size());
        AppendRecordBytes(data, pNewAction);
    }

    if (!ReplaceFile(strFolder, data))
        return FALSE;
    m_recordStarts.swap(recordStarts);
    m_nFileEnd = data.size();
    return TRUE;
}

BOOL CBackupSession::ReplaceFile(const CString& strFolder, const std::string& data)
{
    CSessionFilesTurn turn;
    if (!turn.IsHeld())
        return FALSE;
    CString strPath = GetPath(strFolder);
    CString strTempPath = strPath + ".tmp";
    BOOL bHold = !m_strJournalFolder.IsEmpty() && strFolder == m_strJournalFolder;
    if (!WriteWholeFile(strTempPath, GENERIC_READ | GENERIC_WRITE, data.data(),
                        static_cast<DWORD>(data.size()), TRUE)) {
        DeleteFileA(strTempPath);
        return FALSE;
    }
    StepDone();
    // A file held open cannot be replaced, even by its holder; the turn keeps others away
    // until it is held again.
    if (bHold)
        Release();
    BOOL bReplaced =
        MoveFileExA(strTempPath, strPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!bReplaced)
        DeleteFileA(strTempPath);
    StepDone();
    if (bHold)
        m_hFile = OpenForWriting(strPath);
    return bReplaced && (!bHold || m_hFile != NULL);
}

void CBackupSession::Release()
{
    if (m_hFile != NULL)
        CloseHandle(m_hFile);
    m_hFile = NULL;
}

BOOL CBackupSession::Load(const CString& strFolder)
{
    if (strFolder.IsEmpty())
        return FALSE;
    // Writing is shared: the file may be the current session of a running copy, which keeps it
    // open for writing.
    HANDLE hFile = CreateFileA(GetPath(strFolder), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL bResult = LoadFrom(hFile);
    CloseHandle(hFile);
    return bResult;
}

BOOL CBackupSession::LoadUnheld(const CString& strFolder)
{
    if (strFolder.IsEmpty())
        return FALSE;
    CSessionFilesTurn turn;
    if (!turn.IsHeld())
        return FALSE;
    HANDLE hFile = OpenForWriting(GetPath(strFolder));
    if (hFile == NULL)
        return FALSE;
    BOOL bResult = LoadFrom(hFile);
    CloseHandle(hFile);
    return bResult;
}

BOOL CBackupSession::LoadFrom(HANDLE hFile)
{
    BOOL bResult = FALSE;
    DWORD dwOpCount = 0;
    if (ReadExactly(hFile, &m_time, sizeof(m_time)) &&
        ReadExactly(hFile, &dwOpCount, sizeof(dwOpCount))) {
        bResult = TRUE;
        for (DWORD i = 0; i < dwOpCount && bResult; ++i) {
            DWORD dwType = 0;
            CBackupAction* pAction = NULL;
            if (ReadExactly(hFile, &dwType, sizeof(dwType))) {
                if (dwType == 0)
                    pAction = new CBackupKeyAction();
                else if (dwType == 1)
                    pAction = new CBackupValueAction();
            }
            CString strBackupName;
            CString strBackupData;
            if (pAction == NULL || !ReadString(hFile, strBackupName) ||
                !ReadString(hFile, strBackupData)) {
                delete pAction;
                bResult = FALSE;
                break;
            }
            pAction->SetDescription(strBackupName);
            pAction->SetRegText(strBackupData);
            AddAction(pAction);
        }
    }
    if (bResult) {
        m_bLoaded = TRUE;
        m_loadedRecords = GetRecords();
    }
    return bResult;
}

BOOL CBackupSession::ReadString(HANDLE hFile, CString& str)
{
    DWORD dwStringLength = 0;
    if (!ReadExactly(hFile, &dwStringLength, sizeof(dwStringLength)) ||
        dwStringLength > GetRemainingBytes(hFile) || dwStringLength > 0x7fffffff)
        return FALSE;
    CString strData;
    if (dwStringLength > 0 &&
        !ReadExactly(hFile, strData.GetBufferSetLength(static_cast<int>(dwStringLength)),
                     dwStringLength))
        return FALSE;
    str = strData;
    return TRUE;
}
