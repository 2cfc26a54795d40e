#include "backupaction.h"

#include "backupsession.h"
#include "regverify.h"
#include "restoreturn.h"
#include "filetests/pathhelpers.h"

#include <shellapi.h>

#include <algorithm>

namespace
{
// How long a restore waits for regedit.exe to finish its import.
const DWORD kImportTimeout = 60000;

// An import that did not end in time may still read the restore file, which stays open, and so
// cannot be rewritten, until it has ended. Both handles are closed when another import takes its
// place and at exit.
class CPendingImport
{
public:
    ~CPendingImport() { Close(); }

    // TRUE when no import is pending any more.
    BOOL Wait()
    {
        if (m_hProcess != NULL && WaitForSingleObject(m_hProcess, kImportTimeout) != WAIT_OBJECT_0)
            return FALSE;
        Close();
        return TRUE;
    }

    void Set(HANDLE hProcess, HANDLE hFile)
    {
        Close();
        m_hProcess = hProcess;
        m_hFile = hFile;
    }

private:
    void Close()
    {
        if (m_hProcess != NULL)
            CloseHandle(m_hProcess);
        if (m_hFile != NULL)
            CloseHandle(m_hFile);
        m_hProcess = NULL;
        m_hFile = NULL;
    }

    HANDLE m_hProcess = NULL;
    HANDLE m_hFile = NULL;
};

CPendingImport g_pendingImport;

// The final path of an open file or folder, in the form that the system resolves every link to.
CString GetFinalPath(HANDLE hFile)
{
    char szPath[MAX_PATH * 4];
    DWORD dwLength = GetFinalPathNameByHandleA(hFile, szPath, sizeof(szPath), FILE_NAME_NORMALIZED);
    if (dwLength == 0 || dwLength >= sizeof(szPath))
        return CString();
    return CString(szPath, static_cast<int>(dwLength));
}

// TRUE when the open file is one plain, writable file at strFolder\strName itself: no link or
// second name leads from there to a file elsewhere, whose contents the restore would then
// overwrite. The folder itself may lie elsewhere through a link. (A read-only file opens for
// writing where the system lets an administrator's process past the attribute.)
BOOL IsFileAtItsPlace(HANDLE hFile, const CString& strFolder, const CString& strName)
{
    const DWORD dwRefused =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY;
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!GetFileInformationByHandle(hFile, &info) || GetFileType(hFile) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & dwRefused) != 0 || info.nNumberOfLinks != 1)
        return FALSE;
    // "C:" alone would name the drive's current folder. The folder may be a link; a pipe's
    // server that it leads to learns who opens it but cannot act as the user.
    HANDLE hFolder = CreateFileA(strFolder + "\\", 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                 OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS | SECURITY_SQOS_PRESENT |
                                     SECURITY_IDENTIFICATION,
                                 NULL);
    if (hFolder == INVALID_HANDLE_VALUE)
        return FALSE;
    CString strFolderPath = GetFinalPath(hFolder);
    CloseHandle(hFolder);
    strFolderPath.TrimRight('\\');
    CString strFilePath = GetFinalPath(hFile);
    return !strFolderPath.IsEmpty() && !strFilePath.IsEmpty() &&
           strFilePath.CompareNoCase(strFolderPath + "\\" + strName) == 0;
}

// Writes the text into the restore file strFolder\strName and leaves it open, shared for reading
// only: no other process can write, rename or delete it until the handle is closed. regedit reads
// it through the C run-time's fopen, which shares writing, so it can open the file meanwhile.
// The file is written only when it is one plain file at that place, an older one or the one this
// call made: a link planted at the name would lead the write to its target (deleting the name
// first is no help, since a deletion goes through such a link too), and a folder swapped in the
// meantime or a name that leads to no disk file (a pipe) would take the text elsewhere.
HANDLE WriteRestoreFile(const CString& strFolder, const CString& strName, const CString& strText)
{
    // A link at the name itself is opened as the link, which fails the check, and a dangling one
    // is not followed to make its target; whatever the name leads to may learn who opens it but
    // never act as the user (a pipe's server).
    const DWORD dwFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT |
                          SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;
    CString strPath = strFolder + "\\" + strName;
    HANDLE hFile = CreateFileA(strPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, NULL,
                               CREATE_NEW, dwFlags, NULL);
    if (hFile == INVALID_HANDLE_VALUE) {
        DWORD dwError = GetLastError();
        if (dwError != ERROR_FILE_EXISTS && dwError != ERROR_ALREADY_EXISTS)
            return NULL;
        hFile = CreateFileA(strPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, NULL,
                            OPEN_EXISTING, dwFlags, NULL);
        if (hFile == INVALID_HANDLE_VALUE)
            return NULL;
    }
    // A new file that fails is left where it is, like an older one: away from its place it is
    // not known to be ours, and at its place the next restore checks it again.
    if (!IsFileAtItsPlace(hFile, strFolder, strName) || !SetEndOfFile(hFile)) {
        CloseHandle(hFile);
        return NULL;
    }
    DWORD dwLength = static_cast<DWORD>(strText.GetLength());
    DWORD dwWritten = 0;
    if (!WriteFile(hFile, strText.GetString(), dwLength, &dwWritten, NULL) ||
        dwWritten != dwLength) {
        CloseHandle(hFile);
        return NULL;
    }
    return hFile;
}
}

CBackupAction::CBackupAction()
    : m_hRoot(NULL), m_bPresent(FALSE), m_bExported(FALSE), m_pOwner(NULL)
{
}

CBackupAction::CBackupAction(HKEY hRoot, const CString& strParentPath, const CString& strName)
    : m_strName(strName), m_strParentPath(strParentPath), m_hRoot(hRoot), m_bPresent(TRUE),
      m_bExported(FALSE), m_pOwner(NULL)
{
    m_strParentPath.Trim('\\');
}

void CBackupActionList::Remove(CBackupAction* pAction)
{
    iterator itFind = std::find(begin(), end(), pAction);
    if (itFind == end())
        return;
    size_t nIndex = static_cast<size_t>(std::distance(begin(), itFind));
    erase(itFind);
    if (m_pJournal != NULL)
        m_pJournal->OnActionRemoved(nIndex);
}

CBackupAction::~CBackupAction()
{
    if (m_pOwner != NULL)
        m_pOwner->Remove(this);
}

void CBackupAction::SetOwner(CBackupActionList* pOwner)
{
    m_pOwner = pOwner;
}

CString CBackupAction::GetHivePrefix(HKEY hRoot)
{
    if (hRoot == HKEY_LOCAL_MACHINE)
        return "HKLM\\";
    if (hRoot == HKEY_CURRENT_USER)
        return "HKCU\\";
    if (hRoot == HKEY_CLASSES_ROOT)
        return "HKCR\\";
    return CString();
}

CString CBackupAction::GetDescription()
{
    return m_strDescription;
}

CString CBackupAction::GetRegText()
{
    return m_strText;
}

void CBackupAction::SetDescription(const CString& strDescription)
{
    m_strDescription = strDescription;
}

void CBackupAction::SetRegText(const CString& strRegText)
{
    m_strText = strRegText;
}

BOOL CBackupAction::IsPresent()
{
    return m_bPresent;
}

BOOL CBackupAction::CanApply() const
{
    return m_bPresent && m_hRoot != NULL && m_bExported;
}

HKEY CBackupAction::OpenParentKey()
{
    if (!CanApply())
        return NULL;
    HKEY hKey = NULL;
    if (RegOpenKeyA(m_hRoot, m_strParentPath.IsEmpty() ? NULL : m_strParentPath.GetString(),
                    &hKey) != ERROR_SUCCESS)
        return NULL;
    return hKey;
}

BOOL CBackupAction::NamesOwnData(const CString& strText)
{
    std::vector<CRegTextBlock> blocks;
    if (!ParseRegText(strText, blocks) || blocks.empty())
        return FALSE;
    const CRegTextBlock& key = blocks.front();
    // A root that the description does not name is known only to an action made in this run.
    CString strPrefix = GetHivePrefix(key.hRoot);
    if (m_hRoot != NULL ? key.hRoot != m_hRoot : strPrefix.IsEmpty())
        return FALSE;
    CString strPath(key.strPath.c_str(), static_cast<int>(key.strPath.size()));
    if (GetType() == 0) {
        if (strPath.IsEmpty() || m_strDescription != "KEY:" + strPrefix + strPath)
            return FALSE;
        // The key's own block first, then only blocks of keys below it.
        for (const CRegTextBlock& block : blocks) {
            CString strBlockPath(block.strPath.c_str(), static_cast<int>(block.strPath.size()));
            if (block.hRoot != key.hRoot ||
                (strBlockPath.CompareNoCase(strPath) != 0 &&
                 strBlockPath.Left(strPath.GetLength() + 1).CompareNoCase(strPath + "\\") != 0))
                return FALSE;
        }
        return TRUE;
    }
    if (blocks.size() != 1 || key.values.size() != 1)
        return FALSE;
    CString strDescription;
    strDescription.Format("VALUE: %s (%s)", key.values.front().strName.c_str(),
                          (strPrefix + strPath).GetString());
    return m_strDescription == strDescription;
}

BOOL CBackupAction::Restore()
{
    if (m_bPresent)
        return FALSE;
    // A text that names nothing, or data other than the action's own, restores nothing of
    // what the action deleted, and may write where nothing was deleted.
    if (!NamesOwnData(m_strText))
        return FALSE;
    CRestoreTurn turn;
    if (!turn.IsHeld() || !g_pendingImport.Wait())
        return FALSE;

    char szTempFileName[MAX_PATH];
    DWORD dwLength = GetTempPathA(MAX_PATH, szTempFileName);
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return FALSE;
    CString strFolder(szTempFileName);
    strFolder.TrimRight("\\/");
    const CString strName = "bmrbkp.reg";
    CString strPath = strFolder + "\\" + strName;

    // Quoted: the temporary folder may hold spaces.
    CString strParameters = "/s \"" + strPath + "\"";
    CString strProgram = ExpandEnvString("%systemroot%\\regedit.exe");
    if (strProgram.IsEmpty())
        return FALSE;
    HANDLE hFile = WriteRestoreFile(strFolder, strName, m_strText);
    if (hFile == NULL)
        return FALSE;

    SHELLEXECUTEINFOA sei = {};
    sei.cbSize = sizeof(sei);
    sei.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    sei.lpFile = strProgram;
    sei.lpParameters = strParameters;
    sei.lpDirectory = "";
    sei.nShow = SW_HIDE;
    if (!ShellExecuteExA(&sei) || sei.hProcess == NULL) {
        CloseHandle(hFile);
        return FALSE;
    }
    if (WaitForSingleObject(sei.hProcess, kImportTimeout) != WAIT_OBJECT_0) {
        g_pendingImport.Set(sei.hProcess, hFile);
        return FALSE;
    }
    CloseHandle(sei.hProcess);
    CloseHandle(hFile);
    // regedit ends the same way whatever it imported: only the registry tells whether the
    // action's own key, with every subkey and value of the text, or its own value is back.
    if (!IsRegTextPresent(m_strText))
        return FALSE;
    m_bPresent = TRUE;
    return TRUE;
}
