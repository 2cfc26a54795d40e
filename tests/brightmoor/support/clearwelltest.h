// Drives the built Clearwell.exe for the user-interface tests (under Wine and Xvfb, through the
// window driver of tests/support/windriver.h).
//
//   clearwelltest::SettingsFixture settings;        // ShowSplash 0 unless the test says otherwise
//   clearwelltest::Clearwell app;                   // bin\Clearwell.exe of this build
//   ASSERT_TRUE(app.Start());                       // starts it, waits for the main window
//   app.ClickNavigationEntry(PAGE_STARTUP);         // a click on the entry, as a user makes it
//   HWND hList = app.Control(IDC_STARTUP_LIST);     // a page's control, by its id
//   windriver::Click(app.Control(IDC_REMOVE_STARTUP));
//   windriver::AnswerMessageBox("Clearwell", IDYES, app.ProcessId());
//   app.ClickCloseButton();
//   EXPECT_EQ(0u, app.WaitForExit());
//
// A test program that uses it links `clearwelltest`, depends on the `clearwell` target and holds
// LOCK system_registry (the program reads and writes HKLM\SOFTWARE\Brightmoor, keeps its Backup
// folder beside itself and, on its pages, reads and changes the registry):
//   clearwell_test(brightmoor_xxx_tests SOURCES xxx_test.cpp LIBS clearwelltest LOCK system_registry)
//   add_dependencies(brightmoor_xxx_tests clearwell)
// Page indices (PAGE_*) and control ids (IDC_*) come from mainview.h and resource.h, which the
// library puts on the include path.
#pragma once

#include "regfixture.h"
#include "windriver.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace clearwelltest
{
const char szSettingsKey[] = "SOFTWARE\\Brightmoor";

// A path of the host (a file of the build) as the programs under Wine see it, on drive Z:.
std::string ToWindowsPath(std::string strPath);
// The folder of this build's programs (Clearwell.exe, and Clearwell's Backup folder below it).
std::string BinFolder();
// The folder of the test builds of Clearwell (ClearwellHooks.exe, ...), each of which keeps its
// Backup folder there: never beside the programs that a user copies.
std::string TestBinFolder();
// The backup folder of a Clearwell in the given folder: bin\Backup by default.
std::string BackupFolder(const std::string& strProgramFolder = BinFolder());
// The session files (*.bkp) in that backup folder, full paths.
std::vector<std::string> SessionFiles(const std::string& strProgramFolder = BinFolder());

// For SettingsFixture: no key at all, as on a machine where Clearwell never ran.
inline const std::vector<testsupport::RegEntry> vecNoSettings;

// A value of the settings key as stored: 0xFFFFFFFF when it is missing or no 4-byte REG_DWORD.
DWORD StoredSetting(const char* szName);

// HKLM\SOFTWARE\Brightmoor as the test needs it: the key is removed and the given values written;
// at the end the key is put back as it was before the test.
class SettingsFixture
{
public:
    // By default ShowSplash 0, so that the program starts without its three-second picture.
    SettingsFixture();
    explicit SettingsFixture(const std::vector<testsupport::RegEntry>& values);
    ~SettingsFixture();
    SettingsFixture(const SettingsFixture&) = delete;
    SettingsFixture& operator=(const SettingsFixture&) = delete;

    // A value of the settings key, for the fixtures' tables.
    static testsupport::RegEntry Dword(const char* szName, DWORD dwData);
    static testsupport::RegEntry Raw(const char* szName, DWORD dwType, const std::string& bytes);

private:
    void Write(const std::vector<testsupport::RegEntry>& values);
    bool m_bExisted;
    std::vector<testsupport::RegSnapshotKey> m_saved;
};

// For a test that links the program's own objects, whose settings object reads
// HKLM\SOFTWARE\Brightmoor before main and writes it back after it, and whose backup manager makes
// a Backup folder beside the program. One static instance built before them
// (__attribute__((init_priority(101)))), and therefore destroyed after them, gives them the
// default SettingsFixture, puts the key back as it was and removes the Backup folder it did not
// find.
class ProgramObjectsFixture
{
public:
    ProgramObjectsFixture();
    ~ProgramObjectsFixture();
    ProgramObjectsFixture(const ProgramObjectsFixture&) = delete;
    ProgramObjectsFixture& operator=(const ProgramObjectsFixture&) = delete;

private:
    SettingsFixture m_settings;
    std::string m_strBackupFolder;
    bool m_bBackupExisted;
};

// One run of Clearwell (or of a test build of it). A process still running at destruction is
// ended.
class Clearwell
{
public:
    // How long a start, or an end with its session and settings written, may take.
    static const DWORD dwStartTimeout = 30000;

    explicit Clearwell(const std::string& strExeName = "Clearwell.exe");
    // A program elsewhere (a copy of Clearwell in a folder of its own), by its full path, run
    // with the given current folder.
    Clearwell(const std::string& strExePath, const std::string& strCurrentFolder);
    // A test build of Clearwell in TestBinFolder(), by its file name, run there.
    static Clearwell TestBuild(const std::string& strExeName);
    ~Clearwell();
    Clearwell(const Clearwell&) = delete;
    Clearwell& operator=(const Clearwell&) = delete;

    // Starts the process; false when it cannot be started.
    bool Launch();
    // Waits for the main window (visible, with its view); NULL after the timeout. A start builds
    // all seven pages and reads the managers' lists: on a loaded machine that takes a while.
    HWND WaitForMainWindow(DWORD dwTimeout = dwStartTimeout);
    // Launch and WaitForMainWindow.
    bool Start();

    DWORD ProcessId() const { return m_pi.dwProcessId; }
    HANDLE Process() const { return m_pi.hProcess; }
    bool IsRunning() const;
    // Waits for the end of the process; its exit code, or STILL_ACTIVE after the timeout.
    DWORD WaitForExit(DWORD dwTimeout = dwStartTimeout);

    HWND Frame() const { return m_hFrame; }
    HWND View() const;
    HWND NavigationList() const;
    // A control of the view or of a page, by id; NULL when there is none.
    HWND Control(int nID) const;
    // The page index the navigation list has selected.
    int SelectedEntry() const;

    // A press and release of the left button at the entry's centre, posted to the list.
    void ClickNavigationEntry(int nIndex);
    // The view's close button, the frame's system-menu Close and Alt+F4.
    void ClickCloseButton();
    void CloseBySystemMenu();
    void CloseByAltF4();
    // A log-off as the system sends it to the main window: the question whether the session may
    // end, then whether it ends (FALSE: another program refused). True when the question was
    // answered yes.
    bool LogOff(BOOL bSessionEnds);

    // The screen's pixels of the main window, after bringing it to the top and having it paint
    // itself again, once fnShows accepts them (by default: once two captures in a row agree), or
    // the last capture when that does not come within the limit.
    windriver::Screenshot CaptureMainWindow(
        const std::function<bool(const windriver::Screenshot&)>& fnShows = nullptr,
        DWORD dwTimeout = windriver::dwDefaultTimeout);

    // Waits until the program has handled every click and key posted to it before the call: the
    // choice of another navigation entry and back, posted after them, has then been made (and the
    // navigation list has the keyboard focus). False when it was not.
    bool Settle();
    // Waits for the end of every program that this one started and that still runs; false when
    // one still runs after the limit.
    bool WaitForStartedProgramsToEnd(DWORD dwTimeout = dwStartTimeout) const;

private:
    std::string m_strExePath;
    std::string m_strCurrentFolder;
    PROCESS_INFORMATION m_pi;
    HWND m_hFrame;
};
} // namespace clearwelltest
