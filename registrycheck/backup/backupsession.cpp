#include "backupsession.h"

#include "backupkeyaction.h"
#include "backupvalueaction.h"
#include "filewrite.h"

#include <objbase.h>

#include <string>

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

CBackupSession::CBackupSession() : m_time()
{
    GUID guid;
    LPOLESTR pGuidStr = NULL;
    if (CoCreateGuid(&guid) == S_OK && StringFromCLSID(guid, &pGuidStr) == S_OK) {
        m_strFileName = CString(pGuidStr) + ".bkp";
        CoTaskMemFree(pGuidStr);
    }
}

CBackupSession::CBackupSession(const CString& strFileName) : m_strFileName(strFileName), m_time()
{
}

CBackupSession::~CBackupSession()
{
    while (!m_actions.empty())
        delete m_actions.front();
}

void CBackupSession::AddAction(CBackupAction* pAction)
{
    pAction->SetOwner(&m_actions);
    m_actions.push_back(pAction);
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
    if (m_strFileName.IsEmpty())
        return FALSE;
    std::string data(reinterpret_cast<const char*>(&m_time), sizeof(m_time));
    AppendDword(data, static_cast<DWORD>(m_actions.size()));
    for (CBackupActionList::iterator itOperation = m_actions.begin();
         itOperation != m_actions.end(); ++itOperation) {
        AppendDword(data, static_cast<DWORD>((*itOperation)->GetType()));
        AppendText(data, (*itOperation)->GetDescription());
        AppendText(data, (*itOperation)->GetRegText());
    }

    CString strPath = strFolder + "\\" + m_strFileName;
    CString strTempPath = strPath + ".tmp";
    BOOL bWritten = WriteWholeFile(strTempPath, GENERIC_READ | GENERIC_WRITE, data.data(),
                                   static_cast<DWORD>(data.size()), TRUE);
    if (!bWritten ||
        !MoveFileExA(strTempPath, strPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(strTempPath);
        return FALSE;
    }
    return TRUE;
}

BOOL CBackupSession::Load(const CString& strFolder)
{
    CString strPath = strFolder + "\\" + m_strFileName;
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
