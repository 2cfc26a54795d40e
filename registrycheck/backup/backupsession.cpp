#include "backupsession.h"

#include "backupkeyaction.h"
#include "backupvalueaction.h"
#include "filewrite.h"

#include <objbase.h>

#include <string>
#include <vector>

namespace
{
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

BOOL WriteAt(HANDLE hFile, ULONGLONG nOffset, const void* pData, DWORD dwLength)
{
    LARGE_INTEGER nPosition;
    nPosition.QuadPart = static_cast<LONGLONG>(nOffset);
    DWORD dwWritten = 0;
    return SetFilePointerEx(hFile, nPosition, NULL, FILE_BEGIN) &&
           WriteFile(hFile, pData, dwLength, &dwWritten, NULL) && dwWritten == dwLength;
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

CBackupSession::CBackupSession() : m_time(), m_bFileCurrent(FALSE), m_nFileEnd(0)
{
    GUID guid;
    LPOLESTR pGuidStr = NULL;
    if (CoCreateGuid(&guid) == S_OK && StringFromCLSID(guid, &pGuidStr) == S_OK) {
        m_strFileName = CString(pGuidStr) + ".bkp";
        CoTaskMemFree(pGuidStr);
    }
}

CBackupSession::CBackupSession(const CString& strFileName)
    : m_strFileName(strFileName), m_time(), m_bFileCurrent(FALSE), m_nFileEnd(0)
{
}

CBackupSession::~CBackupSession()
{
    // The file keeps what it holds: destroying the actions restores nothing.
    m_actions.SetJournal(NULL);
    while (!m_actions.empty())
        delete m_actions.front();
}

void CBackupSession::AddAction(CBackupAction* pAction)
{
    pAction->SetOwner(&m_actions);
    m_actions.push_back(pAction);
    m_bFileCurrent = FALSE;
}

BOOL CBackupSession::AppendAction(CBackupAction* pAction, const CString& strFolder)
{
    if (strFolder.IsEmpty() || m_strFileName.IsEmpty() ||
        (!m_strJournalFolder.IsEmpty() && strFolder != m_strJournalFolder))
        return FALSE;
    m_strJournalFolder = strFolder;
    m_actions.SetJournal(this);
    BOOL bStored = m_bFileCurrent ? AppendRecord(pAction) : WriteWhole(strFolder, pAction);
    if (!bStored) {
        // What a failed append left behind is unknown: the next action writes the file whole.
        m_bFileCurrent = FALSE;
        return FALSE;
    }
    pAction->SetOwner(&m_actions);
    m_actions.push_back(pAction);
    m_bFileCurrent = TRUE;
    return TRUE;
}

void CBackupSession::Finish(const CString& strFolder)
{
    if (m_actions.empty()) {
        if (!m_strJournalFolder.IsEmpty())
            DeleteFileA(GetPath(m_strJournalFolder));
    } else if (!m_bFileCurrent) {
        WriteWhole(strFolder, NULL);
    }
    m_actions.SetJournal(NULL);
    m_strJournalFolder.Empty();
    m_bFileCurrent = FALSE;
}

void CBackupSession::OnActionRemoved(size_t nIndex)
{
    if (m_actions.empty()) {
        // A session without actions leaves no file; one that stays is replaced at the next
        // action, or tried again when the journal ends.
        DeleteFileA(GetPath(m_strJournalFolder));
        m_bFileCurrent = FALSE;
        return;
    }
    if (m_bFileCurrent && nIndex + 1 == m_recordStarts.size()) {
        m_bFileCurrent = TruncateLastRecord();
        return;
    }
    m_bFileCurrent = WriteWhole(m_strJournalFolder, NULL);
}

CString CBackupSession::GetPath(const CString& strFolder) const
{
    return strFolder + "\\" + m_strFileName;
}

BOOL CBackupSession::AppendRecord(CBackupAction* pAction)
{
    std::string record;
    AppendRecordBytes(record, pAction);
    HANDLE hFile = CreateFileA(GetPath(m_strJournalFolder), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    // The record first, then the count that takes it in: a file cut off anywhere between them
    // still loads with the records that were counted.
    DWORD dwCount = static_cast<DWORD>(m_recordStarts.size());
    DWORD dwNewCount = dwCount + 1;
    BOOL bStored = WriteAt(hFile, m_nFileEnd, record.data(), static_cast<DWORD>(record.size())) &&
                   FlushFileBuffers(hFile) &&
                   WriteAt(hFile, kCountOffset, &dwNewCount, sizeof(dwNewCount)) &&
                   FlushFileBuffers(hFile);
    if (!bStored)
        WriteAt(hFile, kCountOffset, &dwCount, sizeof(dwCount));
    CloseHandle(hFile);
    if (!bStored)
        return FALSE;
    m_recordStarts.push_back(m_nFileEnd);
    m_nFileEnd += record.size();
    return TRUE;
}

BOOL CBackupSession::TruncateLastRecord()
{
    HANDLE hFile = CreateFileA(GetPath(m_strJournalFolder), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    ULONGLONG nStart = m_recordStarts.back();
    LARGE_INTEGER nPosition;
    nPosition.QuadPart = static_cast<LONGLONG>(nStart);
    DWORD dwCount = static_cast<DWORD>(m_recordStarts.size() - 1);
    BOOL bDone = WriteAt(hFile, kCountOffset, &dwCount, sizeof(dwCount)) &&
                 FlushFileBuffers(hFile) &&
                 SetFilePointerEx(hFile, nPosition, NULL, FILE_BEGIN) && SetEndOfFile(hFile);
    CloseHandle(hFile);
    if (!bDone)
        return FALSE;
    m_recordStarts.pop_back();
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
    BOOL bWritten = WriteWhole(strFolder, NULL);
    if (strFolder == m_strJournalFolder)
        m_bFileCurrent = bWritten;
    return bWritten;
}

BOOL CBackupSession::WriteWhole(const CString& strFolder, CBackupAction* pNewAction)
{
    if (strFolder.IsEmpty() || m_strFileName.IsEmpty())
        return FALSE;
    std::vector<ULONGLONG> recordStarts;
    std::string data(reinterpret_cast<const char*>(&m_time), sizeof(m_time));
    AppendDword(data, static_cast<DWORD>(m_actions.size() + (pNewAction != NULL ? 1 : 0)));
    for (CBackupActionList::iterator itOperation = m_actions.begin();
         itOperation != m_actions.end(); ++itOperation) {
        recordStarts.push_back(data.size());
        AppendRecordBytes(data, *itOperation);
    }
    if (pNewAction != NULL) {
        recordStarts.push_back(data.size());
        AppendRecordBytes(data, pNewAction);
    }

    CString strPath = GetPath(strFolder);
    CString strTempPath = strPath + ".tmp";
    BOOL bWritten = WriteWholeFile(strTempPath, GENERIC_READ | GENERIC_WRITE, data.data(),
                                   static_cast<DWORD>(data.size()), TRUE);
    if (!bWritten ||
        !MoveFileExA(strTempPath, strPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(strTempPath);
        return FALSE;
    }
    m_recordStarts.swap(recordStarts);
    m_nFileEnd = data.size();
    return TRUE;
}

BOOL CBackupSession::Load(const CString& strFolder)
{
    if (strFolder.IsEmpty())
        return FALSE;
    CString strPath = GetPath(strFolder);
    HANDLE hFile = CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;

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
    CloseHandle(hFile);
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
