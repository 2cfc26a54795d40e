/*
 * Runs the real main dialog inside the test process and keeps cleaning tests within a sandbox.
 * RunMainDialog calls DoModal on the calling thread while a second thread waits for the window,
 * runs the test's steps and then posts IDOK; helpers such as ApplyRows and PressButton run on that
 * second thread and use sent messages, so they return after the dialog's handler has run. The
 * sandbox checks run shell scripts of the Wine host, poll for the files they leave, and compare
 * realpath-resolved host paths with the parent folder of WINEPREFIX.
 */
#include "hushvaletest.h"

#include "filefixture.h"
#include "windriver.h"

#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <thread>

namespace hushvaletest
{
INT_PTR RunMainDialog(const std::function<void(CHushvaleDlg& dlg, HWND hDlg)>& fnDrive)
{
    // COM is set up on the dialog's thread; it is undone only when that succeeded, S_FALSE
    // included.
    HRESULT hrCom = ::CoInitialize(NULL);
    INT_PTR nResult = -1;
    {
        CHushvaleDlg dlg;
        std::thread driver([&] {
            HWND hDlg = windriver::WaitForWindow("#32770", "Hushvale", ::GetCurrentProcessId());
            if (hDlg == NULL) {
                ADD_FAILURE() << "the main dialog did not show";
                return;
            }
            fnDrive(dlg, hDlg);
            ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDOK)));
        });
        nResult = dlg.DoModal();
        driver.join();
    }
    if (SUCCEEDED(hrCom))
        ::CoUninitialize();
    return nResult;
}

// A sent WM_COMMAND with BN_CLICKED and the button's handle, as a real click sends it; from
// another thread, SendMessage returns only after the page's handler has run.
void PressButton(CWnd& page, int nID)
{
    ::SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page.m_hWnd, nID)));
}

void ApplyRows(CHushvaleDlg& dlg, const std::vector<int>& rows)
{
    HWND hList = dlg.m_cleaner.m_list.m_hWnd;
    // Every row is unchecked first, so only the given rows end up checked: {3} cleans Typed URLs
    // alone.
    for (int nRow = 0; nRow < windriver::GetListViewCount(hList); ++nRow)
        windriver::SetListViewChecked(hList, nRow, false);
    for (int nRow : rows)
        windriver::SetListViewChecked(hList, nRow, true);
    PressButton(dlg.m_cleaner, IDC_APPLY);
}

std::vector<std::string> LogLines(CHushvaleDlg& dlg)
{
    return windriver::GetListBoxItems(dlg.m_log.m_hWnd);
}

std::vector<std::string> LogLinesBelow(CHushvaleDlg& dlg, const std::string& strFolder)
{
    std::vector<std::string> lines;
    for (const std::string& strLine : LogLines(dlg)) {
        // Lines are split at the first " : "; the text after it is compared, regardless of case,
        // over strFolder's length only, so "Url Deleted : C:\T\a.tmp" counts as below "c:\t".
        size_t nAt = strLine.find(" : ");
        if (nAt != std::string::npos &&
            lstrcmpiA(strLine.substr(nAt + 3, strFolder.size()).c_str(), strFolder.c_str()) == 0)
            lines.push_back(strLine);
    }
    return lines;
}

std::string SpecialFolder(int nFolder)
{
    char szPath[MAX_PATH] = "";
    // fCreate is FALSE, so an absent folder is not made and the call gives "".
    if (!::SHGetSpecialFolderPathA(NULL, szPath, nFolder, FALSE))
        return std::string();
    return szPath;
}

namespace
{
// One argument in the quoting that the command line's split undoes: backslashes are doubled only
// before a quote.
std::string QuoteArgument(const std::string& strArg)
{
    std::string strQuoted = "\"";
    size_t nBackslashes = 0;
    for (char ch : strArg) {
        if (ch == '\\') {
            ++nBackslashes;
            continue;
        }
        strQuoted.append(ch == '"' ? nBackslashes * 2 + 1 : nBackslashes, '\\');
        nBackslashes = 0;
        strQuoted += ch;
    }
    strQuoted.append(nBackslashes * 2, '\\');
    return strQuoted + "\"";
}

std::string UnixName(const std::string& strWindowsPath)
{
    // The Wine export is looked up at run time; outside Wine it is absent and the function gives
    // "".
    typedef char*(CDECL * PFN_UNIX_NAME)(LPCWSTR);
    auto pfnUnixName = reinterpret_cast<PFN_UNIX_NAME>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (pfnUnixName == NULL)
        return std::string();
    int nWide = ::MultiByteToWideChar(CP_ACP, 0, strWindowsPath.c_str(), -1, NULL, 0);
    std::wstring strWide(static_cast<size_t>(nWide), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, strWindowsPath.c_str(), -1, &strWide[0], nWide);
    char* pszUnix = pfnUnixName(strWide.c_str());
    if (pszUnix == NULL)
        return std::string();
    std::string strUnix = pszUnix;
    ::HeapFree(::GetProcessHeap(), 0, pszUnix);
    return strUnix;
}

// Starts a host program; Wine cannot wait for one, so callers watch for what it leaves behind.
bool StartHostProgram(const std::vector<std::string>& args)
{
    std::string strCommandLine;
    for (const std::string& strArg : args)
        strCommandLine += (strCommandLine.empty() ? "" : " ") + QuoteArgument(strArg);
    // args[0] is a host path such as /bin/sh, reached through the Z: drive. The handles are closed
    // at once, and nothing waits on the process.
    std::string strProgram = "Z:" + args[0];
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(strProgram.c_str(), &strCommandLine[0], NULL, NULL, FALSE, 0, NULL, NULL,
                          &si, &pi))
        return false;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return true;
}

// Runs a shell script of the host with its arguments ($1...); true when it ended with 0, and
// its output without the last line break.
bool HostShell(const std::string& strScript, const std::vector<std::string>& args, std::string* pOutput = NULL)
{
    testsupport::FileFixture files("hostshell");
    std::string strStatus = files.Path("status.txt");
    std::string strOut = files.Path("out.txt");
    // $0 is the fixture folder as a host path, so the script's own arguments start at $1. Output
    // and status go to .tmp files first and are renamed, status last, so once status.txt exists
    // out.txt is complete.
    std::vector<std::string> command = {
        "/bin/sh", "-c",
        "dir=$0; (" + strScript + ") > \"$dir/out.tmp\"; echo $? > \"$dir/status.tmp\"; "
        "mv \"$dir/out.tmp\" \"$dir/out.txt\"; mv \"$dir/status.tmp\" \"$dir/status.txt\"",
        UnixName(files.Root())};
    command.insert(command.end(), args.begin(), args.end());
    // Waits up to 30 seconds for status.txt; a start that fails or a status that never comes gives
    // false and leaves *pOutput alone.
    if (!StartHostProgram(command) ||
        !windriver::WaitFor([&] { return testsupport::FileExists(strStatus); }, 30000))
        return false;
    ::Sleep(50);
    std::string strText = testsupport::ReadFile(strOut);
    while (!strText.empty() && (strText.back() == '\n' || strText.back() == '\r'))
        strText.pop_back();
    if (pOutput)
        *pOutput = strText;
    // True when the status text starts with "0"; no other exit status from 1 to 255 begins with
    // that digit.
    return testsupport::ReadFile(strStatus).rfind("0", 0) == 0;
}

std::string HostShellOutput(const std::string& strScript, const std::vector<std::string>& args)
{
    std::string strOutput;
    // A failed script and an empty output both give "".
    return HostShell(strScript, args, &strOutput) ? strOutput : std::string();
}

bool IsBelow(const std::string& strPath, const std::string& strFolder)
{
    // True only for paths strictly below: "/w/a" is below "/w", while "/wx" and "/w" itself are
    // not; an empty folder holds nothing.
    return !strFolder.empty() && strPath.compare(0, strFolder.size() + 1, strFolder + "/") == 0;
}
}

bool RunHostProgram(const std::vector<std::string>& args)
{
    // exec replaces the shell with the program, so the recorded status is the program's own exit
    // code.
    return !args.empty() && HostShell("exec \"$@\"", args);
}

std::string HostPath(const std::string& strWindowsPath)
{
    std::string strUnix = UnixName(strWindowsPath);
    return strUnix.empty() ? strUnix : HostShellOutput("realpath -m -- \"$1\"", {strUnix});
}

std::string TestWorld()
{
    char szPrefix[MAX_PATH] = "";
    DWORD dwLength = ::GetEnvironmentVariableA("WINEPREFIX", szPrefix, MAX_PATH);
    // A length of MAX_PATH or more is the size the value would need, so a prefix that long gives
    // "", just as an unset one does.
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return std::string();
    return HostShellOutput("realpath -m -- \"$1/..\"", {szPrefix});
}

void CheckInsideTestWorld(const std::vector<std::string>& paths)
{
    std::string strWorld = TestWorld();
    ASSERT_FALSE(strWorld.empty()) << "not running in the build's Wine prefix";
    for (const std::string& strPath : paths) {
        std::string strHost = HostPath(strPath);
        ASSERT_TRUE(IsBelow(strHost, strWorld)) << strPath << " is " << strHost << ", outside " << strWorld;
    }
}

void CheckPurgeTargets()
{
    std::vector<std::string> paths;
    for (int nFolder : {CSIDL_FAVORITES, CSIDL_COOKIES, CSIDL_HISTORY, CSIDL_RECENT, CSIDL_NETHOOD,
                        CSIDL_INTERNET_CACHE}) {
        std::string strFolder = SpecialFolder(nFolder);
        ASSERT_FALSE(strFolder.empty()) << "no folder " << nFolder;
        paths.push_back(strFolder);
    }
    char szPath[MAX_PATH] = "";
    DWORD dwLength = ::GetTempPathA(MAX_PATH, szPath);
    ASSERT_TRUE(dwLength > 0 && dwLength < MAX_PATH);
    paths.push_back(szPath);
    dwLength = ::GetWindowsDirectoryA(szPath, MAX_PATH);
    ASSERT_TRUE(dwLength > 0 && dwLength < MAX_PATH);
    paths.push_back(std::string(szPath) + "\\History");
    ASSERT_NO_FATAL_FAILURE(CheckInsideTestWorld(paths));

    // Wine's recycle bin is the host's trash, found through HOME and XDG_DATA_HOME.
    std::string strWorld = TestWorld();
    // HOME and XDG_DATA_HOME are expanded by the host shell.
    std::string strHome = HostShellOutput("realpath -m -- \"$HOME\"", {});
    std::string strTrash = HostShellOutput("realpath -m -- \"${XDG_DATA_HOME:-$HOME/.local/share}/Trash\"", {});
    ASSERT_TRUE(IsBelow(strHome, strWorld)) << "HOME is " << strHome;
    ASSERT_TRUE(IsBelow(strTrash, strWorld)) << "the trash is " << strTrash;
}
}
