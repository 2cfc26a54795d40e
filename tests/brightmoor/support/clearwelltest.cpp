/*
 * Starts a Clearwell build for the user-interface tests, finds its main window and drives it with
 * posted messages, and provides fixtures that set aside and later restore the program's HKLM
 * settings key and its Backup folder. A Clearwell object holds the process information that Launch
 * fills and the frame handle that WaitForMainWindow finds. View, Control and the click and close
 * helpers all work from that frame, so WaitForMainWindow must have succeeded first; until then
 * View gives NULL. SettingsFixture snapshots the key when it is built, rewrites it, and when
 * destroyed deletes the key and writes the snapshot back.
 */
#include "clearwelltest.h"

#include "filefixture.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

namespace clearwelltest
{
namespace
{
// Looked up with GetDlgItem under the frame; a frame only counts as found once this child exists.
const int nPaneID = 0xE900; // the frame's one view

// Passed to FindFrameProc through its LPARAM: the process to match, and the window found, which
// stays NULL when there is none.
struct FindFrameData
{
    DWORD dwProcessId;
    HWND hFound;
};

// The main frame: a visible top-level window of the process titled "Clearwell" whose class is
// one of the class library's own (message boxes share the title).
BOOL CALLBACK FindFrameProc(HWND hWnd, LPARAM lParam)
{
    auto* pData = reinterpret_cast<FindFrameData*>(lParam);
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    // Windows of other processes and hidden windows are skipped; returning TRUE lets EnumWindows
    // go on to the next top-level window.
    if (dwProcessId != pData->dwProcessId || !::IsWindowVisible(hWnd))
        return TRUE;
    char szText[256] = "";
    ::GetClassNameA(hWnd, szText, sizeof(szText));
    // The class is checked before the title, so a message box with the same title, whose class
    // lacks the prefix, is passed over.
    if (strncmp(szText, "Afx:", 4) != 0)
        return TRUE;
    ::GetWindowTextA(hWnd, szText, sizeof(szText));
    if (strcmp(szText, "Clearwell") != 0)
        return TRUE;
    // Returning FALSE stops the enumeration at the first match.
    pData->hFound = hWnd;
    return FALSE;
}

// The messages are posted rather than sent, so they queue behind earlier input and the call
// returns at once; pt is in hWnd's client coordinates.
void PostClick(HWND hWnd, POINT pt)
{
    // MAKELPARAM puts x in the low word and y in the high word, the layout the mouse messages
    // expect.
    LPARAM lPoint = MAKELPARAM(pt.x, pt.y);
    ::PostMessageA(hWnd, WM_MOUSEMOVE, 0, lPoint);
    ::PostMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    ::PostMessageA(hWnd, WM_LBUTTONUP, 0, lPoint);
}
} // namespace

// Turns every forward slash into a backslash and, if the result starts with a backslash (an
// absolute host path), puts Z: in front: /build/bin becomes Z:\build\bin, while C:/x only becomes
// C:\x.
std::string ToWindowsPath(std::string strPath)
{
    for (char& ch : strPath) {
        if (ch == '/')
            ch = '\\';
    }
    return strPath[0] == '\\' ? "Z:" + strPath : strPath;
}

std::string BinFolder()
{
    return ToWindowsPath(CLEARWELL_BIN_DIR);
}

std::string TestBinFolder()
{
    return ToWindowsPath(CLEARWELL_TEST_BIN_DIR);
}

std::string BackupFolder(const std::string& strProgramFolder)
{
    return strProgramFolder + "\\Backup";
}

// An empty list comes back when the folder is missing or holds no match, because FindFirstFileA
// then fails; the order is the order the find calls give.
std::vector<std::string> SessionFiles(const std::string& strProgramFolder)
{
    std::vector<std::string> vecFiles;
    WIN32_FIND_DATAA fd;
    std::string strBackupFolder = BackupFolder(strProgramFolder);
    HANDLE hFind = ::FindFirstFileA((strBackupFolder + "\\*.bkp").c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return vecFiles;
    do {
        // cFileName holds only the file's name, so the folder is put in front of it.
        vecFiles.push_back(strBackupFolder + "\\" + fd.cFileName);
    } while (::FindNextFileA(hFind, &fd));
    ::FindClose(hFind);
    return vecFiles;
}

DWORD StoredSetting(const char* szName)
{
    DWORD dwType = 0;
    std::string data;
    // A failed read, another type or a size other than four bytes all give the sentinel; the size
    // check keeps the four-byte read below inside data.
    if (!testsupport::ReadValue(HKEY_LOCAL_MACHINE, szSettingsKey, szName, &dwType, &data) ||
        dwType != REG_DWORD || data.size() != sizeof(DWORD))
        return 0xFFFFFFFF;
    return *reinterpret_cast<const DWORD*>(data.data());
}

// ---------------------------------------------------------------------------------------------

SettingsFixture::SettingsFixture() : SettingsFixture({Dword("ShowSplash", 0)})
{
}

// Whether the key existed is recorded, and its snapshot taken, before Write runs, so the
// destructor restores the state from before the test and not the values written here.
SettingsFixture::SettingsFixture(const std::vector<testsupport::RegEntry>& values)
    : m_bExisted(testsupport::KeyExists(HKEY_LOCAL_MACHINE, szSettingsKey))
{
    if (m_bExisted)
        m_saved = testsupport::SnapshotTree(HKEY_LOCAL_MACHINE, szSettingsKey);
    Write(values);
}

// The key is always deleted first, so anything the test or the program added goes; when there was
// no key before, that is the final state.
SettingsFixture::~SettingsFixture()
{
    testsupport::DeleteKeyTree(HKEY_LOCAL_MACHINE, szSettingsKey);
    if (!m_bExisted)
        return;
    for (const auto& key : m_saved) {
        // Snapshot paths are relative to the settings key, and an empty path stands for the key
        // itself.
        std::string strKey = key.strPath.empty() ? szSettingsKey : std::string(szSettingsKey) + "\\" + key.strPath;
        HKEY hKey = NULL;
        // Every snapshot key is created even when it holds no values, so empty subkeys come back
        // too; a key that cannot be created is skipped with its values, and the rest are still
        // restored.
        if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, strKey.c_str(), 0, NULL, 0, KEY_WRITE, NULL, &hKey,
                              NULL) != ERROR_SUCCESS)
            continue;
        for (const auto& value : key.values)
            ::RegSetValueExA(hKey, value.first.c_str(), 0, value.second.dwType,
                             reinterpret_cast<const BYTE*>(value.second.data.data()),
                             static_cast<DWORD>(value.second.data.size()));
        ::RegCloseKey(hKey);
    }
}

// Deletes the whole key before writing, so a table describes the key's complete content; an entry
// without a value only creates its key.
void SettingsFixture::Write(const std::vector<testsupport::RegEntry>& values)
{
    testsupport::DeleteKeyTree(HKEY_LOCAL_MACHINE, szSettingsKey);
    for (const auto& entry : values) {
        HKEY hKey = NULL;
        // ASSERT_EQ returns from Write on failure, so later entries are not written, and the test
        // is marked failed.
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(entry.hRoot, entry.strKey.c_str(), 0, NULL, 0,
                                                   KEY_WRITE, NULL, &hKey, NULL));
        if (entry.bHasValue)
            ::RegSetValueExA(hKey, entry.strName.c_str(), 0, entry.dwType,
                             reinterpret_cast<const BYTE*>(entry.data.data()),
                             static_cast<DWORD>(entry.data.size()));
        ::RegCloseKey(hKey);
    }
}

// Ties the table entry to HKLM and the settings key, so a test names only the value.
testsupport::RegEntry SettingsFixture::Dword(const char* szName, DWORD dwData)
{
    return testsupport::Dword(HKEY_LOCAL_MACHINE, szSettingsKey, szName, dwData);
}

testsupport::RegEntry SettingsFixture::Raw(const char* szName, DWORD dwType, const std::string& bytes)
{
    return testsupport::Raw(HKEY_LOCAL_MACHINE, szSettingsKey, szName, dwType, bytes);
}

// ---------------------------------------------------------------------------------------------

ProgramObjectsFixture::ProgramObjectsFixture()
    : m_strBackupFolder(testsupport::ModuleFolder() + "\\Backup"),
      m_bBackupExisted(::GetFileAttributesA(m_strBackupFolder.c_str()) != INVALID_FILE_ATTRIBUTES)
{
}

// Only a folder that was absent at construction is removed; RemoveDirectoryA fails on a folder
// that still holds files. m_settings is destroyed after this body runs, so the key is restored
// afterwards.
ProgramObjectsFixture::~ProgramObjectsFixture()
{
    if (!m_bBackupExisted)
        ::RemoveDirectoryA(m_strBackupFolder.c_str());
}

// ---------------------------------------------------------------------------------------------

// The program's own folder is its current one, as when a user starts it from there.
Clearwell::Clearwell(const std::string& strExeName)
    : Clearwell(BinFolder() + "\\" + strExeName, BinFolder())
{
}

// m_pi() zero-initialises the process information, so hProcess stays NULL until Launch; the
// destructor and IsRunning rely on that.
Clearwell::Clearwell(const std::string& strExePath, const std::string& strCurrentFolder)
    : m_strExePath(strExePath), m_strCurrentFolder(strCurrentFolder), m_pi(), m_hFrame(NULL)
{
}

Clearwell Clearwell::TestBuild(const std::string& strExeName)
{
    return Clearwell(TestBinFolder() + "\\" + strExeName, TestBinFolder());
}

// A process that is still running is ended with exit code 1 and waited on for up to five seconds,
// then both handles are closed; an object that was never launched does nothing.
Clearwell::~Clearwell()
{
    if (m_pi.hProcess) {
        if (IsRunning()) {
            ::TerminateProcess(m_pi.hProcess, 1);
            ::WaitForSingleObject(m_pi.hProcess, 5000);
        }
        ::CloseHandle(m_pi.hThread);
        ::CloseHandle(m_pi.hProcess);
    }
}

bool Clearwell::Launch()
{
    // The path is quoted so that a folder name with spaces stays one argument; CreateProcessA may
    // write into the command buffer, hence the pointer into a local, non-const string.
    std::string strCommand = "\"" + m_strExePath + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    // No handles are inherited, the environment is the caller's, and the current folder is
    // m_strCurrentFolder.
    return ::CreateProcessA(NULL, &strCommand[0], NULL, NULL, FALSE, 0, NULL,
                            m_strCurrentFolder.c_str(), &si, &m_pi) != FALSE;
}

// Each poll enumerates all top-level windows again; hFound is reset first so that an earlier match
// does not carry over into the next poll.
HWND Clearwell::WaitForMainWindow(DWORD dwTimeout)
{
    FindFrameData data = {m_pi.dwProcessId, NULL};
    windriver::WaitFor([&] {
        data.hFound = NULL;
        ::EnumWindows(FindFrameProc, reinterpret_cast<LPARAM>(&data));
        // The frame counts only when its view child exists as well.
        return data.hFound && ::GetDlgItem(data.hFound, nPaneID) != NULL;
    }, dwTimeout);
    m_hFrame = data.hFound;
    return m_hFrame;
}

// Short-circuits, so there is no wait when the process could not be started.
bool Clearwell::Start()
{
    return Launch() && WaitForMainWindow() != NULL;
}

// A wait with a zero timeout gives WAIT_TIMEOUT only while the process has not ended.
bool Clearwell::IsRunning() const
{
    return m_pi.hProcess && ::WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT;
}

// STILL_ACTIVE is returned both on a timeout and when the wait fails for any other reason, for
// example before Launch, when there is no process handle.
DWORD Clearwell::WaitForExit(DWORD dwTimeout)
{
    if (::WaitForSingleObject(m_pi.hProcess, dwTimeout) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD dwExitCode = STILL_ACTIVE;
    ::GetExitCodeProcess(m_pi.hProcess, &dwExitCode);
    return dwExitCode;
}

HWND Clearwell::View() const
{
    return m_hFrame ? ::GetDlgItem(m_hFrame, nPaneID) : NULL;
}

HWND Clearwell::NavigationList() const
{
    return windriver::FindChild(View(), "ListBox");
}

HWND Clearwell::Control(int nID) const
{
    return windriver::FindControl(View(), nID);
}

int Clearwell::SelectedEntry() const
{
    return windriver::GetListBoxSelection(NavigationList());
}

// Works out the entry's centre from the list's item height and top index: with items 16 pixels
// high and entry 0 at the top, entry 3 is clicked at y = 3 × 16 + 8 = 56, with x at half the
// client width.
void Clearwell::ClickNavigationEntry(int nIndex)
{
    HWND hList = NavigationList();
    int nHeight = static_cast<int>(::SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0));
    int nTop = static_cast<int>(::SendMessageA(hList, LB_GETTOPINDEX, 0, 0));
    RECT rcClient;
    ::GetClientRect(hList, &rcClient);
    PostClick(hList, {rcClient.right / 2, (nIndex - nTop) * nHeight + nHeight / 2});
}

void Clearwell::ClickCloseButton()
{
    windriver::Click(Control(101));
}

void Clearwell::CloseBySystemMenu()
{
    ::PostMessageA(m_hFrame, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Clearwell::CloseByAltF4()
{
    windriver::PressKey(m_hFrame, VK_F4, true);
}

// Both messages are sent with a 30-second limit. WM_ENDSESSION is sent even when the answer was no
// or never came, carrying bSessionEnds as its wParam; a failed or timed-out first send counts as
// no.
bool Clearwell::LogOff(BOOL bSessionEnds)
{
    DWORD_PTR dwAnswer = 0;
    bool bYes = ::SendMessageTimeoutA(m_hFrame, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 30000,
                                      &dwAnswer) &&
                dwAnswer == TRUE;
    DWORD_PTR dwResult = 0;
    ::SendMessageTimeoutA(m_hFrame, WM_ENDSESSION, bSessionEnds, ENDSESSION_LOGOFF, SMTO_NORMAL, 30000, &dwResult);
    return bYes;
}

// The frame is made topmost without being activated, so no other window covers the captured
// rectangle, and it is redrawn with its children synchronously before the first capture.
windriver::Screenshot Clearwell::CaptureMainWindow(const std::function<bool(const windriver::Screenshot&)>& fnShows,
                                                   DWORD dwTimeout)
{
    ::SetWindowPos(m_hFrame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::RedrawWindow(m_hFrame, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The program paints into its window's surface; the display shows it a little later.
    RECT rcFrame;
    ::GetWindowRect(m_hFrame, &rcFrame);
    windriver::Screenshot shot = windriver::CaptureScreen(&rcFrame);
    // Each poll compares the new capture with the one before it, so by default the wait ends at
    // two identical captures in a row; with fnShows, the predicate decides instead. The rectangle
    // is fixed at the start.
    windriver::WaitFor([&] {
        windriver::Screenshot shotBefore = shot;
        shot = windriver::CaptureScreen(&rcFrame);
        return fnShows ? fnShows(shot) : shot.vecPixels == shotBefore.vecPixels;
    }, dwTimeout);
    return shot;
}

// Clicks another entry and then the original one, waiting for each selection. The clicks are
// posted behind earlier input, so seeing them handled means the earlier input was handled. Entry 0
// switches to 1, any other entry to 0; with no selection (-1) the result is false at once.
bool Clearwell::Settle()
{
    int nEntry = SelectedEntry();
    if (nEntry < 0)
        return false;
    int nOther = nEntry == 0 ? 1 : 0;
    ClickNavigationEntry(nOther);
    if (!windriver::WaitFor([&] { return SelectedEntry() == nOther; }, dwStartTimeout))
        return false;
    ClickNavigationEntry(nEntry);
    return windriver::WaitFor([&] { return SelectedEntry() == nEntry; }, dwStartTimeout);
}

// Collects every process whose parent id is this program's and that started no earlier than it
// did, then waits for all of them within one shared limit.
bool Clearwell::WaitForStartedProgramsToEnd(DWORD dwTimeout) const
{
    // Process ids are used again: a process whose parent had this id before this program started
    // (the prefix's services, say) is no child of it.
    FILETIME ftStarted = {}, ftUnused = {};
    ::GetProcessTimes(m_pi.hProcess, &ftStarted, &ftUnused, &ftUnused, &ftUnused);
    std::vector<HANDLE> vecChildren;
    HANDLE hSnapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 pe = {};
    pe.dwSize = sizeof(pe);
    for (BOOL bMore = ::Process32First(hSnapshot, &pe); bMore; bMore = ::Process32Next(hSnapshot, &pe)) {
        if (pe.th32ParentProcessID != m_pi.dwProcessId)
            continue;
        // A child that cannot be opened is skipped, so it counts as ended.
        HANDLE hChild = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pe.th32ProcessID);
        if (!hChild)
            continue;
        FILETIME ftChild = {};
        // A process created before this program is closed and ignored: its parent id belonged to
        // an earlier process.
        if (::GetProcessTimes(hChild, &ftChild, &ftUnused, &ftUnused, &ftUnused) &&
            ::CompareFileTime(&ftChild, &ftStarted) >= 0)
            vecChildren.push_back(hChild);
        else
            ::CloseHandle(hChild);
    }
    ::CloseHandle(hSnapshot);
    bool bEnded = true;
    // The limit is shared: each wait gets only what is left. With 30000 ms and 12000 spent on the
    // first child, the second may wait 18000, and once the limit is used up the rest are only
    // polled; the unsigned subtraction survives a tick-count wrap.
    DWORD dwStart = ::GetTickCount();
    for (HANDLE hChild : vecChildren) {
        DWORD dwSpent = ::GetTickCount() - dwStart;
        // bEnded comes last so that, after one failure, every later handle is still waited on and
        // closed.
        bEnded = ::WaitForSingleObject(hChild, dwSpent < dwTimeout ? dwTimeout - dwSpent : 0) == WAIT_OBJECT_0 && bEnded;
        ::CloseHandle(hChild);
    }
    return bEnded;
}
} // namespace clearwelltest
