// Clearwell's start-up and shutdown as a user meets them: the splash picture or not, the main
// window's size, place and first page, the three ways to close it, and the exit work of the
// static objects, also when start-up fails; and what the programs' folder holds.
#include "clearwelltest.h"
#include "filefixture.h"
#include "mainview.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using clearwelltest::Clearwell;
using clearwelltest::SettingsFixture;
using clearwelltest::szSettingsKey;

// The visible dialog windows of the process: the splash picture, message boxes.
std::vector<HWND> DialogsOf(DWORD dwProcessId)
{
    // Passed as EnumWindows' LPARAM, because the callback is a lambda with no captures converted
    // to a plain function pointer.
    struct Data
    {
        DWORD dwProcessId;
        std::vector<HWND> vecFound;
    } data = {dwProcessId, {}};
    ::EnumWindows([](HWND hWnd, LPARAM lParam) -> BOOL {
        auto* pData = reinterpret_cast<Data*>(lParam);
        DWORD dwProcessId = 0;
        ::GetWindowThreadProcessId(hWnd, &dwProcessId);
        // "#32770" is the system's dialog class, used by both the splash and message boxes; a
        // longer class name is cut at 15 characters and cannot match.
        char szClass[16] = "";
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
        if (dwProcessId == pData->dwProcessId && ::IsWindowVisible(hWnd) && strcmp(szClass, "#32770") == 0)
            pData->vecFound.push_back(hWnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&data));
    return data.vecFound;
}

// Removes the session files that runs of the test build leave, before and after a test.
class BackupFolderFixture
{
public:
    // Clearing at both ends makes each test start with no session files and leave none for the
    // next one.
    BackupFolderFixture() { Clear(); }
    ~BackupFolderFixture() { Clear(); }

private:
    static void Clear()
    {
        for (const std::string& strFile : clearwelltest::SessionFiles(clearwelltest::TestBinFolder()))
            ::DeleteFileA(strFile.c_str());
    }
};

TEST(StartupTest, WithoutSplashTheMainWindowShowsCentredOnScanAndFix)
{
    SettingsFixture settings;
    Clearwell app;
    ASSERT_TRUE(app.Launch());
    bool bSplashSeen = false;
    HWND hFrame = NULL;
    // Each poll samples the dialogs before it checks for the frame without waiting, so a splash
    // that shows even briefly before the frame is recorded.
    windriver::WaitFor([&] {
        bSplashSeen = bSplashSeen || !DialogsOf(app.ProcessId()).empty();
        hFrame = app.WaitForMainWindow(0);
        return hFrame != NULL;
    });
    ASSERT_NE(nullptr, hFrame);
    EXPECT_FALSE(bSplashSeen);

    RECT rcFrame, rcWork;
    ::GetWindowRect(hFrame, &rcFrame);
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    EXPECT_EQ(650, rcFrame.right - rcFrame.left);
    EXPECT_EQ(500, rcFrame.bottom - rcFrame.top);
    // The frame's centre must lie within 1 pixel of the centre of the work area, the screen less
    // the taskbar.
    EXPECT_NEAR((rcWork.left + rcWork.right) / 2, (rcFrame.left + rcFrame.right) / 2, 1);
    EXPECT_NEAR((rcWork.top + rcWork.bottom) / 2, (rcFrame.top + rcFrame.bottom) / 2, 1);
    EXPECT_EQ(PAGE_SCANFIX, app.SelectedEntry());
    EXPECT_EQ((std::vector<std::string>{"Scan && Fix Errors", "IE plugins", "Startup programs",
                                        "Uninstall manager", "Backup && Restore", "Options", "About"}),
              windriver::GetListBoxItems(app.NavigationList()));
    // No caption, border or menu: the client area is the whole window.
    LONG lStyle = ::GetWindowLongA(hFrame, GWL_STYLE);
    // The state bits that the window gains at run time are masked off, so only the chosen style is
    // compared.
    EXPECT_EQ(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
              static_cast<DWORD>(lStyle) & ~(WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    // The user goes to another page and back.
    app.ClickNavigationEntry(PAGE_UNINSTALL);
    EXPECT_TRUE(windriver::WaitFor([&] { return app.SelectedEntry() == PAGE_UNINSTALL; }));
    app.ClickNavigationEntry(PAGE_SCANFIX);
    EXPECT_TRUE(windriver::WaitFor([&] { return app.SelectedEntry() == PAGE_SCANFIX; }));
    const COLORREF crBorder = RGB(26, 105, 185);
    // The capture waits until the pixel at the left edge, 250 rows down, has the border colour,
    // since the page may still be redrawing after the switch back.
    windriver::Screenshot shot = app.CaptureMainWindow(
        [&](const windriver::Screenshot& shown) { return shown.Pixel(rcFrame.left, rcFrame.top + 250) == crBorder; });
    shot.SaveBmp(testsupport::ModuleFolder() + "\\clearwell.bmp");
    EXPECT_EQ(crBorder, shot.Pixel(rcFrame.left, rcFrame.top + 250)) << "the border";
    app.ClickCloseButton();
    EXPECT_EQ(0u, app.WaitForExit());
}

TEST(StartupTest, AMissingSettingShowsTheSplashForThreeSecondsFirst)
{
    // With no settings stored, ShowSplash takes its default 1, so the splash is shown.
    SettingsFixture settings(clearwelltest::vecNoSettings);
    Clearwell app;
    ASSERT_TRUE(app.Launch());
    std::vector<HWND> vecSplash;
    ASSERT_TRUE(windriver::WaitFor([&] { return !(vecSplash = DialogsOf(app.ProcessId())).empty(); }));
    DWORD dwShown = ::GetTickCount();
    // No wait: while the splash is up, the frame must not exist yet.
    EXPECT_EQ(nullptr, app.WaitForMainWindow(0)) << "the main window waits for the splash";
    RECT rcSplash;
    ::GetWindowRect(vecSplash[0], &rcSplash);
    // The splash's size, with 8 pixels of slack for the frame metrics of the system.
    EXPECT_NEAR(464, rcSplash.right - rcSplash.left, 8);
    EXPECT_NEAR(276, rcSplash.bottom - rcSplash.top, 8);
    ASSERT_NE(nullptr, app.WaitForMainWindow());
    DWORD dwElapsed = ::GetTickCount() - dwShown;
    EXPECT_FALSE(::IsWindow(vecSplash[0]));
    // The window is measured from the first poll that saw the splash, so it allows for the polling
    // delay and for load: 2.5 to 5 seconds.
    EXPECT_GE(dwElapsed, 2500u);
    EXPECT_LE(dwElapsed, 5000u);
    app.ClickCloseButton();
    EXPECT_EQ(0u, app.WaitForExit());
}

struct CloseCase
{
    const char* szName;
    // A pointer to member, so each case calls its way of closing on its own Clearwell.
    void (Clearwell::*pfnClose)();
};

TEST(ShutdownTest, EveryWayOfClosingEndsWithCodeZeroAndWritesTheSettings)
{
    const CloseCase cases[] = {
        {"close button", &Clearwell::ClickCloseButton},
        {"Alt+F4", &Clearwell::CloseByAltF4},
        {"system menu", &Clearwell::CloseBySystemMenu},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A new fixture for each case stores only ShowSplash 0, so AutoRepair and AutoShutdown can
        // read 0 afterwards only if the exit wrote them.
        SettingsFixture settings({SettingsFixture::Dword("ShowSplash", 0)});
        Clearwell app;
        ASSERT_TRUE(app.Start());
        (app.*c.pfnClose)();
        EXPECT_EQ(0u, app.WaitForExit());
        EXPECT_EQ(0u, clearwelltest::StoredSetting("ShowSplash"));
        EXPECT_EQ(0u, clearwelltest::StoredSetting("AutoRepair"));
        EXPECT_EQ(0u, clearwelltest::StoredSetting("AutoShutdown"));
    }
}

// The session holds an action that only the exit work writes to its file: when the settings are
// written, the file must be there already.
TEST(ShutdownTest, TheSessionFileIsWrittenBeforeTheSettings)
{
    BackupFolderFixture backupFolder;
    SettingsFixture settings;
    std::string strKey = testsupport::UniqueKey("session");
    // The value for which the hook adds an action to the session; the hook text names its key and
    // value as "key|name".
    testsupport::RegFixture fixture({testsupport::Sz(HKEY_CURRENT_USER, strKey, "Kept", "C:\\gone.exe")});
    testsupport::EnvFixture hook("CLEARWELL_TEST_HOOK", "unsaved-value:" + strKey + "|Kept");
    Clearwell app = Clearwell::TestBuild("ClearwellHooks.exe");
    ASSERT_TRUE(app.Start());
    // While the program runs, no session file exists, so a file found after the exit was written
    // by the exit work.
    EXPECT_TRUE(clearwelltest::SessionFiles(clearwelltest::TestBinFolder()).empty());
    app.ClickCloseButton();
    ASSERT_EQ(0u, app.WaitForExit());

    EXPECT_EQ(1u, clearwelltest::SessionFiles(clearwelltest::TestBinFolder()).size());
    DWORD dwType = 0;
    std::string data;
    ASSERT_TRUE(testsupport::ReadValue(HKEY_CURRENT_USER, strKey, "SessionFilesAtSettings", &dwType, &data))
        << "the settings were written";
    ASSERT_EQ(sizeof(DWORD), data.size());
    // The hook counted the .bkp files when the settings key was opened for writing at exit; 1
    // means the session file was already there.
    EXPECT_EQ(1u, *reinterpret_cast<const DWORD*>(data.data())) << "session files when the settings were written";
    EXPECT_EQ(0u, clearwelltest::StoredSetting("ShowSplash"));
}

TEST(StartupFailureTest, OleThatCannotStartShowsOneBoxAndNoWindowAndStillWritesTheSettings)
{
    SettingsFixture settings(clearwelltest::vecNoSettings);
    testsupport::EnvFixture hook("CLEARWELL_TEST_HOOK", "ole");
    Clearwell app = Clearwell::TestBuild("ClearwellHooks.exe");
    ASSERT_TRUE(app.Launch());
    // Every box is answered until the program has ended: a second one, shown with the first or
    // after it, is counted before the end.
    std::set<HWND> setBoxes;
    std::string strText;
    bool bFrameSeen = false;
    windriver::WaitFor([&] {
        bFrameSeen = bFrameSeen || app.WaitForMainWindow(0) != NULL;
        for (HWND hBox : DialogsOf(app.ProcessId())) {
            HWND hOK = ::GetDlgItem(hBox, IDOK);
            if (!hOK || !setBoxes.insert(hBox).second)
                continue;
            for (HWND hChild = ::GetWindow(hBox, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
                if (hChild != hOK)
                    strText += windriver::GetText(hChild);
            }
            windriver::Click(hOK);
        }
        // Polling ends only with the process, so a second box shown after the first is still
        // counted.
        return !app.IsRunning();
    }, Clearwell::dwStartTimeout);
    EXPECT_EQ(0u, app.WaitForExit());
    EXPECT_EQ(1u, setBoxes.size());
    EXPECT_FALSE(strText.empty());
    EXPECT_FALSE(bFrameSeen);
    // Nothing was stored, so these are the defaults written back: the settings are written even
    // though start-up failed.
    EXPECT_EQ(1u, clearwelltest::StoredSetting("ShowSplash"));
    EXPECT_EQ(0u, clearwelltest::StoredSetting("AutoRepair"));
}

TEST(StartupFailureTest, AViewThatCannotBeCreatedEndsTheProgramNormally)
{
    SettingsFixture settings({SettingsFixture::Dword("ShowSplash", 0), SettingsFixture::Dword("AutoRepair", 1)});
    testsupport::EnvFixture hook("CLEARWELL_TEST_HOOK", "view");
    Clearwell app = Clearwell::TestBuild("ClearwellHooks.exe");
    ASSERT_TRUE(app.Launch());
    EXPECT_EQ(0u, app.WaitForExit());
    // No frame and no box: the failed view ends the program without a message to the user.
    EXPECT_EQ(nullptr, app.WaitForMainWindow(0));
    EXPECT_TRUE(DialogsOf(app.ProcessId()).empty());
    // The settings were written at the normal end: the test removed the other two values.
    EXPECT_EQ(1u, clearwelltest::StoredSetting("AutoRepair"));
    EXPECT_EQ(0u, clearwelltest::StoredSetting("AutoShutdown"));
}
} // namespace

namespace
{
// A user copies the programs' folder: the test builds of Clearwell live elsewhere.
TEST(ProgramsFolderTest, HoldsOnlyTheProgramsTheSkinAndTheBackupFolder)
{
    std::set<std::string> setFiles, setFolders;
    WIN32_FIND_DATAA fd;
    // "\*" lists every entry of the top level only; the subfolders are not searched.
    HANDLE hFind = ::FindFirstFileA((clearwelltest::BinFolder() + "\\*").c_str(), &fd);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFind);
    do {
        std::string strName = fd.cFileName;
        if (strName == "." || strName == "..")
            continue;
        ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? setFolders : setFiles).insert(strName);
    } while (::FindNextFileA(hFind, &fd));
    ::FindClose(hFind);
    EXPECT_EQ((std::set<std::string>{"Clearwell.exe", "Diduzo.smf", "Hush Vale.exe"}), setFiles);
    // Backup is the one folder allowed; any other is reported by name, and gtest builds the
    // message only when the check fails, so begin() is never dereferenced on an empty set.
    setFolders.erase("Backup");
    EXPECT_TRUE(setFolders.empty()) << *setFolders.begin();
}
} // namespace
