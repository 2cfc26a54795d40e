#include "cleaner.h"

#include "hushvaledlg.h"
#include "typedurls.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <urlhist.h>
#include <wininet.h>

#include <cctype>
#include <cstring>
#include <vector>

IMPLEMENT_DYNCREATE(CCleaner, CPropertyPage)

BEGIN_MESSAGE_MAP(CCleaner, CPropertyPage)
    ON_BN_CLICKED(IDC_APPLY, &CCleaner::OnApplyClean)
    ON_BN_CLICKED(IDC_SELECT_ALL, &CCleaner::OnSelectAll)
    ON_BN_CLICKED(IDC_UNSELECT_ALL, &CCleaner::OnUnselectAll)
END_MESSAGE_MAP()

enum CleanStepKind
{
    STEP_URL_CACHE,         // nArg: the cache walk's mode
    STEP_SPECIAL_FOLDER,    // nArg: the folder's CSIDL, desktop.ini spared
    STEP_TYPED_URLS,
    STEP_URL_HISTORY,       // the browser's URL-history object
    STEP_WINDOWS_HISTORY,   // the Windows folder's "History"
    STEP_DELETE_KEY,        // hRoot, lpszPath with its subtree
    STEP_TEMP_FOLDER,
    STEP_RECYCLE_BIN,
    STEP_DELETE_VALUE,      // hRoot, lpszPath, lpszValue
    STEP_TELNET_HISTORY,
};

struct CleanStep
{
    int nRow;
    CleanStepKind kind;
    int nArg;
    HKEY hRoot;
    LPCTSTR lpszPath;
    LPCTSTR lpszValue;
};

namespace
{
const LPCTSTR g_lpszRows[] = {
    "Clean temporary internet folders",
    "Clean internet history folder",
    "Clear COOKIES",
    "Clear Typed URLs",
    "Clear URL HISTORY",
    "Clear Favorites",
    "Clear Ras AutoDial",
    "Clear Windows Temp files",
    "Clear RecycleBin",
    "Clear RUN Histroy",
    "Clear Recent Program",
    "Clear LAST LOGON USER",
    "Clear FIND FILES HISTORY",
    "Clear FIND COMPUTER HISTORY",
    "Clear FIND NETWORK HISTORY",
    "Clear FIND TELNET HISTORY",
};
const int nRows = sizeof(g_lpszRows) / sizeof(g_lpszRows[0]);

#define EXPLORER_KEY "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"
#define SEARCH_BAR_KEY "Software\\Microsoft\\Internet Explorer\\Explorer Bars\\{C4EE31F3-4768-11D2-BE5C-00A0C9A83DA1}\\"

// Each row's steps, in the order they run.
const CleanStep g_steps[] = {
    {0, STEP_URL_CACHE, 0, NULL, NULL, NULL},
    {0, STEP_SPECIAL_FOLDER, CSIDL_INTERNET_CACHE, NULL, NULL, NULL},
    {1, STEP_SPECIAL_FOLDER, CSIDL_HISTORY, NULL, NULL, NULL},
    {2, STEP_URL_CACHE, 1, NULL, NULL, NULL},
    {2, STEP_SPECIAL_FOLDER, CSIDL_COOKIES, NULL, NULL, NULL},
    {3, STEP_TYPED_URLS, 0, NULL, NULL, NULL},
    {4, STEP_URL_HISTORY, 0, NULL, NULL, NULL},
    {4, STEP_WINDOWS_HISTORY, 0, NULL, NULL, NULL},
    {4, STEP_SPECIAL_FOLDER, CSIDL_HISTORY, NULL, NULL, NULL},
    {5, STEP_SPECIAL_FOLDER, CSIDL_FAVORITES, NULL, NULL, NULL},
    {6, STEP_DELETE_KEY, 0, HKEY_CURRENT_USER, "Software\\Microsoft\\RAS Autodial\\Addresses", NULL},
    {7, STEP_TEMP_FOLDER, 0, NULL, NULL, NULL},
    {8, STEP_RECYCLE_BIN, 0, NULL, NULL, NULL},
    {9, STEP_DELETE_KEY, 0, HKEY_CURRENT_USER, EXPLORER_KEY "RunMRU", NULL},
    {10, STEP_SPECIAL_FOLDER, CSIDL_RECENT, NULL, NULL, NULL},
    {10, STEP_DELETE_KEY, 0, HKEY_CURRENT_USER, EXPLORER_KEY "RecentDocs", NULL},
    {11, STEP_DELETE_VALUE, 0, HKEY_CURRENT_USER,
     "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", "DefaultUserName"},
    {11, STEP_DELETE_VALUE, 0, HKEY_CURRENT_USER,
     "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", "AltDefaultUserName"},
    // "Windows", not "Windows NT", below HKEY_LOCAL_MACHINE: the place this has always cleared.
    {11, STEP_DELETE_VALUE, 0, HKEY_LOCAL_MACHINE,
     "Software\\Microsoft\\Windows\\CurrentVersion\\Winlogon", "DefaultUserName"},
    {12, STEP_DELETE_KEY, 0, HKEY_CURRENT_USER, EXPLORER_KEY "Doc Find Spec MRU", NULL},
    {12, STEP_DELETE_KEY, 0, HKEY_CURRENT_USER, SEARCH_BAR_KEY "ContainingTextMRU", NULL},
    {12, STEP_DELETE_KEY, 0, HKEY_CURRENT_USER, SEARCH_BAR_KEY "FilesNamedMRU", NULL},
    {13, STEP_DELETE_KEY, 0, HKEY_CURRENT_USER, EXPLORER_KEY "FindComputerMRU", NULL},
    {13, STEP_DELETE_KEY, 0, HKEY_CURRENT_USER, SEARCH_BAR_KEY "ComputerNameMRU", NULL},
    {14, STEP_SPECIAL_FOLDER, CSIDL_NETHOOD, NULL, NULL, NULL},
    {15, STEP_TELNET_HISTORY, 0, NULL, NULL, NULL},
};

bool IsSeparator(char ch)
{
    return ch == '\\' || ch == '/';
}

// One name of a path below its root: not empty, not "." or ".." or any other name of dots and
// spaces alone (which the system reads as the folder above or the same one), and nothing that
// the system reads as a pattern, a stream or a device.
bool IsPlainName(const CString& strName)
{
    if (strName.IsEmpty() || strspn(strName, ". ") == static_cast<size_t>(strName.GetLength()))
        return false;
    for (int i = 0; i < strName.GetLength(); ++i) {
        unsigned char ch = static_cast<unsigned char>(strName[i]);
        if (ch < 32 || strchr("<>:\"|?*", ch) != NULL)
            return false;
    }
    return true;
}

// Splits strRest at every separator of the set and takes each name; at least one, all plain.
// Empty names (separators side by side, a trailing one) are passed over as the system does.
bool HasPlainNames(const CString& strRest, const char* pszSeparators)
{
    int nNames = 0;
    int nStart = 0;
    for (int i = 0; i <= strRest.GetLength(); ++i) {
        if (i < strRest.GetLength() && strchr(pszSeparators, strRest[i]) == NULL)
            continue;
        CString strName = strRest.Mid(nStart, i - nStart);
        nStart = i + 1;
        if (strName.IsEmpty())
            continue;
        if (!IsPlainName(strName))
            return false;
        ++nNames;
    }
    return nNames > 0;
}

// "X:" followed by a separator and at least one name.
bool IsDrivePathBelowRoot(const CString& strPath, const char* pszSeparators)
{
    return strPath.GetLength() >= 3 && isalpha(static_cast<unsigned char>(strPath[0])) &&
           strPath[1] == ':' && strchr(pszSeparators, strPath[2]) != NULL &&
           HasPlainNames(strPath.Mid(3), pszSeparators);
}

// The text up to the first separator of the set.
CString FirstName(const CString& strPath, const char* pszSeparators)
{
    return strPath.Left(static_cast<int>(strcspn(strPath, pszSeparators)));
}

// "server\share" followed by a separator and at least one name.
bool IsSharePathBelowShare(const CString& strPath, const char* pszSeparators)
{
    CString strServer = FirstName(strPath, pszSeparators);
    if (!IsPlainName(strServer) || strServer.GetLength() >= strPath.GetLength())
        return false;
    CString strRest = strPath.Mid(strServer.GetLength() + 1);
    CString strShare = FirstName(strRest, pszSeparators);
    if (!IsPlainName(strShare) || strShare.GetLength() >= strRest.GetLength())
        return false;
    return HasPlainNames(strRest.Mid(strShare.GetLength() + 1), pszSeparators);
}
}

BOOL CCleaner::IsPurgeableFolder(LPCTSTR lpszPath, DWORD dwLength)
{
    // A path that did not fit the buffer came back cut or not at all.
    if (lpszPath == NULL || dwLength < 1 || dwLength >= MAX_PATH)
        return FALSE;
    CString strPath(lpszPath, static_cast<int>(dwLength));
    // The system takes the rest of a "\\?\" path as it stands, backslashes only.
    if (strPath.Left(4) == "\\\\?\\") {
        CString strRest = strPath.Mid(4);
        if (strRest.Left(4).CompareNoCase("UNC\\") == 0)
            return IsSharePathBelowShare(strRest.Mid(4), "\\");
        return IsDrivePathBelowRoot(strRest, "\\");
    }
    if (strPath.GetLength() >= 2 && IsSeparator(strPath[0]) && IsSeparator(strPath[1])) {
        // "\\.\" and "\\?\" with either separator name devices, not shares.
        CString strRest = strPath.Mid(2);
        CString strServer = FirstName(strRest, "\\/");
        if (strServer == "." || strServer == "?")
            return FALSE;
        return IsSharePathBelowShare(strRest, "\\/");
    }
    return IsDrivePathBelowRoot(strPath, "\\/");
}

CCleaner::CCleaner() : CPropertyPage(IDD_CLEANER), m_pMainDlg(NULL)
{
}

CCleaner::~CCleaner()
{
}

void CCleaner::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OPTION_LIST, m_list);
}

BOOL CCleaner::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    CWnd* pSheet = GetParent();
    m_pMainDlg = pSheet ? dynamic_cast<CHushvaleDlg*>(pSheet->GetParent()) : NULL;
    if (m_pMainDlg == NULL)
        return FALSE;

    m_list.ModifyStyle(0, LVS_REPORT | LVS_SINGLESEL | LVS_ALIGNLEFT);
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_TRACKSELECT |
                            LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE | LVS_EX_INFOTIP);
    if (m_list.InsertColumn(0, "Options", LVCFMT_LEFT, 200) < 0)
        return FALSE;
    m_list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    for (int nRow = 0; nRow < nRows; ++nRow)
        m_list.InsertItem(nRow, g_lpszRows[nRow]);
    // The rows brought a vertical scroll bar: fit the column to what is left of the width, or a
    // horizontal scroll bar would cover the last visible row.
    m_list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    m_list.SetTextColor(RGB(0, 128, 0));
    return TRUE;
}

void CCleaner::OnApplyClean()
{
    for (int nRow = 0; nRow < m_list.GetItemCount(); ++nRow) {
        if (!m_list.GetCheck(nRow))
            continue;
        for (const CleanStep& step : g_steps)
            if (step.nRow == nRow)
                RunStep(step);
    }
}

void CCleaner::RunStep(const CleanStep& step)
{
    switch (step.kind) {
    case STEP_URL_CACHE:
        PurgeUrlCache(step.nArg);
        break;
    case STEP_SPECIAL_FOLDER:
        PurgeSpecialFolder(step.nArg);
        break;
    case STEP_TYPED_URLS:
        PurgeTypedUrls();
        break;
    case STEP_URL_HISTORY:
        ClearUrlHistory();
        break;
    case STEP_WINDOWS_HISTORY:
        PurgeWindowsHistory();
        break;
    case STEP_DELETE_KEY:
        ::SHDeleteKeyA(step.hRoot, step.lpszPath);
        break;
    case STEP_TEMP_FOLDER:
        PurgeTempFolder();
        break;
    case STEP_RECYCLE_BIN:
        ::SHEmptyRecycleBinA(NULL, NULL, SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND);
        break;
    case STEP_DELETE_VALUE:
        ::SHDeleteValueA(step.hRoot, step.lpszPath, step.lpszValue);
        break;
    case STEP_TELNET_HISTORY:
        DeleteTelnetHistory();
        break;
    }
}

void CCleaner::OnSelectAll()
{
    for (int nRow = 0; nRow < m_list.GetItemCount(); ++nRow)
        m_list.SetCheck(nRow, TRUE);
}

void CCleaner::OnUnselectAll()
{
    for (int nRow = 0; nRow < m_list.GetItemCount(); ++nRow)
        m_list.SetCheck(nRow, FALSE);
}

void CCleaner::Log(const CString& strLine)
{
    m_pMainDlg->m_log.AddString(strLine);
}

void CCleaner::PurgeSpecialFolder(int nFolder)
{
    char szPath[MAX_PATH] = "";
    if (::SHGetSpecialFolderPathA(NULL, szPath, nFolder, FALSE) &&
        IsPurgeableFolder(szPath, static_cast<DWORD>(strlen(szPath))))
        PurgeFolder(szPath, FALSE);
}

void CCleaner::ClearUrlHistory()
{
    IUrlHistoryStg2* pHistory = NULL;
    if (SUCCEEDED(::CoCreateInstance(CLSID_CUrlHistory, NULL, CLSCTX_INPROC_SERVER,
                                     IID_IUrlHistoryStg2, reinterpret_cast<void**>(&pHistory)))) {
        pHistory->ClearHistory();
        pHistory->Release();
    }
}

void CCleaner::PurgeWindowsHistory()
{
    char szWindows[MAX_PATH] = "";
    DWORD dwLength = ::GetWindowsDirectoryA(szWindows, MAX_PATH);
    if (IsPurgeableFolder(szWindows, dwLength))
        PurgeFolder(CString(szWindows) + "\\History", FALSE);
}

void CCleaner::PurgeTempFolder()
{
    char szTemp[MAX_PATH] = "";
    DWORD dwLength = ::GetTempPathA(MAX_PATH, szTemp);
    if (IsPurgeableFolder(szTemp, dwLength))
        PurgeFolder(szTemp, TRUE);
}

void CCleaner::DeleteTelnetHistory()
{
    const char* const pszTelnetKey = "Software\\Microsoft\\Telnet";
    for (int i = 1; i <= 8; ++i) {
        for (LPCTSTR lpszFormat : {"Machine%d", "Service%d", "TermType%d"}) {
            CString strValue;
            strValue.Format(lpszFormat, i);
            ::SHDeleteValueA(HKEY_CURRENT_USER, pszTelnetKey, strValue);
        }
    }
    for (LPCTSTR lpszValue : {"LastMachine", "LastService", "LastTermType"})
        ::SHDeleteValueA(HKEY_CURRENT_USER, pszTelnetKey, lpszValue);
}

namespace
{
// The path that an open handle really names, in the "\\?\" form; empty when it cannot be told.
CString FinalPath(HANDLE hFile)
{
    std::vector<char> vecPath(MAX_PATH);
    for (int nTry = 0; nTry < 4; ++nTry) {
        DWORD dwLength = ::GetFinalPathNameByHandleA(hFile, vecPath.data(), static_cast<DWORD>(vecPath.size()),
                                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (dwLength == 0)
            break;
        if (dwLength < vecPath.size())
            return CString(vecPath.data(), static_cast<int>(dwLength));
        vecPath.resize(dwLength + 1);
    }
    return CString();
}

HANDLE OpenEntry(const CString& strPath, DWORD dwAccess, DWORD dwFlags)
{
    return ::CreateFileA(strPath, dwAccess, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | dwFlags, NULL);
}

// An entry of a purged folder opened without following a link, for its attributes and its
// deletion, when the handle names the entry itself (strSelf). A link's handle names where the
// link leads: under Wine always, since Wine opens every link's target, and a file link there
// looks like a plain file. Whatever is done goes through this handle, so what was looked at is
// what changes.
HANDLE OpenEntryItself(const CString& strName, const CString& strSelf, DWORD dwAccess)
{
    HANDLE hEntry = OpenEntry(strName, FILE_READ_ATTRIBUTES | dwAccess, FILE_FLAG_OPEN_REPARSE_POINT);
    if (hEntry != INVALID_HANDLE_VALUE && FinalPath(hEntry).CompareNoCase(strSelf) != 0) {
        ::CloseHandle(hEntry);
        hEntry = INVALID_HANDLE_VALUE;
    }
    return hEntry;
}

BOOL DeleteThrough(HANDLE hEntry)
{
    FILE_DISPOSITION_INFO info = {TRUE};
    return ::SetFileInformationByHandle(hEntry, FileDispositionInfo, &info, sizeof(info));
}

void ClearReadOnly(HANDLE hEntry, DWORD dwAttributes)
{
    FILE_BASIC_INFO info = {};
    // Zero would leave the attributes as they are.
    info.FileAttributes = dwAttributes & ~(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY);
    if (info.FileAttributes == 0)
        info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    ::SetFileInformationByHandle(hEntry, FileBasicInfo, &info, sizeof(info));
}
}

BOOL CCleaner::PurgeFolder(LPCTSTR lpszPath, BOOL bDeleteDesktopIni)
{
    // Where the folder really is: a folder that is itself a link (a special folder the user moved
    // elsewhere) is the user's folder, and its content goes. That place passes the check that its
    // name passed, or a link to a drive's or a share's root would have the whole of it emptied;
    // every entry is touched only as a name below it, so nothing else is reached.
    CString strRealPath;
    HANDLE hFolder = OpenEntry(lpszPath, FILE_READ_ATTRIBUTES, 0);
    if (hFolder != INVALID_HANDLE_VALUE) {
        strRealPath = FinalPath(hFolder);
        ::CloseHandle(hFolder);
    }
    if (!IsPurgeableFolder(strRealPath, static_cast<DWORD>(strRealPath.GetLength())))
        return FALSE;
    return PurgeFolderAt(lpszPath, strRealPath, bDeleteDesktopIni);
}

BOOL CCleaner::PurgeFolderAt(const CString& strPath, const CString& strRealPath, BOOL bDeleteDesktopIni)
{
    WIN32_FIND_DATAA findData;
    HANDLE hFind = ::FindFirstFileA(strPath + "\\*.*", &findData);
    if (hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    CString strRealPrefix = strRealPath;
    if (strRealPrefix.Right(1) != "\\")
        strRealPrefix += "\\";
    do {
        CString strName(findData.cFileName);
        if (strName == "." || strName == "..")
            continue;
        if (!bDeleteDesktopIni && strName.CompareNoCase("desktop.ini") == 0)
            continue;
        bool bFolder = (findData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (!bFolder && strName.CompareNoCase("index.dat") == 0)
            continue;
        // Always one more backslash, also after a path that ends with one.
        CString strFullName = strPath + "\\" + strName;
        CString strSelf = strRealPrefix + strName;
        // A folder is searched while it is open, which a handle with access to delete it would
        // forbid: that access is asked for only when the folder is to go.
        HANDLE hEntry =
            OpenEntryItself(strFullName, strSelf, FILE_WRITE_ATTRIBUTES | (bFolder ? 0 : DELETE));
        BY_HANDLE_FILE_INFORMATION info = {};
        if (hEntry != INVALID_HANDLE_VALUE && !::GetFileInformationByHandle(hEntry, &info)) {
            ::CloseHandle(hEntry);
            hEntry = INVALID_HANDLE_VALUE;
        }
        // A link that the system opens as itself (Windows) goes alone, unchanged.
        bool bLink = ((findData.dwFileAttributes | info.dwFileAttributes) & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        // A file with another name (a hard link) shares its attributes with that name, perhaps
        // outside the folder: they stay as they are, and only this name goes, when it can.
        bool bOtherNames = !bFolder && info.nNumberOfLinks > 1;
        if (hEntry != INVALID_HANDLE_VALUE && !bLink && !bOtherNames &&
            (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
            ClearReadOnly(hEntry, info.dwFileAttributes);

        if (bFolder) {
            // A folder is emptied and removed only as itself; one that still holds a spared or
            // undeletable entry stays.
            if (hEntry != INVALID_HANDLE_VALUE) {
                if (!bLink)
                    PurgeFolderAt(strFullName, strSelf, bDeleteDesktopIni);
                ::CloseHandle(hEntry);
                hEntry = OpenEntryItself(strFullName, strSelf, DELETE);
                if (hEntry != INVALID_HANDLE_VALUE)
                    DeleteThrough(hEntry);
            }
        } else {
            bool bDeleted = hEntry != INVALID_HANDLE_VALUE && DeleteThrough(hEntry);
            CString strLine;
            strLine.Format(bDeleted ? "File Deleted : %s" : "File Not Deleted : %s", (LPCTSTR)strFullName);
            Log(strLine);
        }
        if (hEntry != INVALID_HANDLE_VALUE)
            ::CloseHandle(hEntry);
    } while (::FindNextFileA(hFind, &findData));
    ::FindClose(hFind);
    return TRUE;
}

BOOL CCleaner::PurgeUrlCache(int nMode)
{
    DWORD dwSize = 0;
    ::FindFirstUrlCacheEntryA(NULL, NULL, &dwSize);
    std::vector<BYTE> vecEntry(dwSize);
    auto* pEntry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(vecEntry.data());
    HANDLE hFind = dwSize ? ::FindFirstUrlCacheEntryA(NULL, pEntry, &dwSize) : NULL;
    if (hFind == NULL)
        return FALSE;
    for (;;) {
        bool bCookie = (pEntry->CacheEntryType & COOKIE_CACHE_ENTRY) != 0;
        if (bCookie == (nMode == 1))
            ::DeleteUrlCacheEntryA(pEntry->lpszSourceUrlName);
        dwSize = 0;
        ::FindNextUrlCacheEntryA(hFind, NULL, &dwSize);
        if (dwSize == 0)
            break;
        vecEntry.assign(dwSize, 0);
        pEntry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(vecEntry.data());
        if (!::FindNextUrlCacheEntryA(hFind, pEntry, &dwSize))
            break;
    }
    ::FindCloseUrlCache(hFind);
    return TRUE;
}

void CCleaner::PurgeTypedUrls()
{
    // All read first: deleting while enumerating would shift the indexes under the walk.
    std::vector<CTypedUrl> urls;
    HKEY hKey = OpenTypedUrls(urls);
    if (hKey == NULL)
        return;
    for (const CTypedUrl& url : urls) {
        bool bKeep = false;
        for (const CString& strKeep : m_pMainDlg->m_keepUrls) {
            if (strKeep == url.strUrl) {
                bKeep = true;
                break;
            }
        }
        if (bKeep)
            continue;
        CString strLine;
        // A name that the ANSI calls cannot carry whole would delete another value, perhaps a
        // kept one; a text they cannot carry whole was never listed to be kept.
        if (url.bExact && ::RegDeleteValueA(hKey, url.strName) == ERROR_SUCCESS)
            strLine.Format("Url Deleted : %s", (LPCTSTR)url.strUrl);
        else
            strLine.Format("Url Not Deleted : %s", (LPCTSTR)url.strUrl);
        Log(strLine);
    }
    ::RegCloseKey(hKey);
}
