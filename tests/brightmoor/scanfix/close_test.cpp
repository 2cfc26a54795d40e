// A request to close Clearwell (its WM_CLOSE, the system menu's Close, the end of the session)
// while a dialog of the Scan & Fix page runs: the page's work ends first, and the program ends
// with exit code 0, its settings and its backup session written. The program runs with its main
// frame's memory made inaccessible once the frame is deleted, so that any use of the frame, the
// page or its records after that ends it with an access violation.
#include "backup/backupsession.h"
#include "checkers/areakeys.h"
#include "filefixture.h"
#include "mainview.h"
#include "resource.h"
#include "scanfixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace scanfixtest;
using namespace testsupport;

namespace
{
enum Request
{
    REQUEST_CLOSE,       // WM_CLOSE, as "End task" and taskkill send it
    REQUEST_SYSCLOSE,    // the system menu's Close
    REQUEST_ENDSESSION,  // the user logs off
};

enum Moment
{
    IDLE,
    DURING_SCAN,
    DURING_REPAIR,
    DURING_DETAILS,
    DURING_QUESTION,
};

struct CloseCase
{
    Moment moment;
    Request request;
    const char* szName;
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.szName;
}

void SendRequest(clearwelltest::Clearwell& app, Request request)
{
    switch (request) {
    case REQUEST_CLOSE: ::PostMessageA(app.Frame(), WM_CLOSE, 0, 0); break;
    case REQUEST_SYSCLOSE: ::PostMessageA(app.Frame(), WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case REQUEST_ENDSESSION: app.LogOff(TRUE); break;
    }
}

// Shared DLL values that name missing files: one record each, repaired one value at a time.
const int nSharedDlls = 300;

class CloseFixture : public ::testing::Test
{
protected:
    void SetUp() override { sessionsBefore = clearwelltest::SessionFiles(clearwelltest::TestBinFolder()); }
    void TearDown() override
    {
        for (const std::string& strFile : NewSessionFiles())
            ::DeleteFileA(strFile.c_str());
    }
    std::vector<std::string> NewSessionFiles() const
    {
        std::vector<std::string> files;
        for (const std::string& strFile : clearwelltest::SessionFiles(clearwelltest::TestBinFolder())) {
            if (std::find(sessionsBefore.begin(), sessionsBefore.end(), strFile) ==
                sessionsBefore.end())
                files.push_back(strFile);
        }
        return files;
    }
    // The actions of the one session file the run wrote; -1 when there is not exactly one.
    int NewSessionActions() const
    {
        std::vector<std::string> files = NewSessionFiles();
        if (files.size() != 1)
            return files.empty() ? 0 : -1;
        size_t nSlash = files[0].rfind('\\');
        CBackupSession session(files[0].substr(nSlash + 1).c_str());
        if (!session.Load(files[0].substr(0, nSlash).c_str()))
            return -1;
        return static_cast<int>(session.GetActionCount());
    }
    static std::string SharedDllName(int n) { return "C:\\cwclose\\gone" + std::to_string(n) + ".dll"; }
    // The shared DLL values that the repair deleted; none when the moment's work was a scan,
    // which seeds none.
    int DeletedSharedDlls() const
    {
        if (seed)
            return 0;
        int nDeleted = 0;
        for (int n = 0; n < nSharedDlls; ++n)
            nDeleted += !ValueExists(HKEY_LOCAL_MACHINE, SHARED_DLLS_KEY, SharedDllName(n));
        return nDeleted;
    }

    // The keys of the moment's work, and the program started as the test build with the hook.
    void Start(Moment moment, const char* szHook)
    {
        if (moment == DURING_SCAN)
            seed.reset(new LargeSeed(6000));
        else {
            for (int n = 0; n < nSharedDlls; ++n)
                reg.Add(Dword(HKEY_LOCAL_MACHINE, SHARED_DLLS_KEY, SharedDllName(n), 1));
        }
        ASSERT_EQ(0xFFFFFFFFu, clearwelltest::StoredSetting("AutoRepair"));
        EnvFixture hook("CLEARWELL_TEST_HOOK", szHook);
        ASSERT_TRUE(app.Start());
    }
    // The page's dialog of the moment runs, at work: the next request comes while it does.
    void Reach(Moment moment)
    {
        switch (moment) {
        case DURING_SCAN: {
            // File associations: the seed's area.
            page.CheckRows({2});
            hDialog = page.StartScan();
            ASSERT_NE(nullptr, hDialog);
            ASSERT_TRUE(windriver::WaitFor(
                [&] { return windriver::GetText(::GetDlgItem(hDialog, IDC_KEY_COUNT)) != "Static"; },
                60000));
            ASSERT_EQ("Stop", windriver::GetText(::GetDlgItem(hDialog, IDCANCEL)));
            break;
        }
        case DURING_REPAIR:
        case DURING_QUESTION: {
            ASSERT_TRUE(page.Scan({6}));
            windriver::Click(app.Control(IDC_FIX_ERRORS));
            hDialog = windriver::WaitForWindow("#32770", "Clearwell", app.ProcessId());
            ASSERT_NE(nullptr, hDialog);
            if (moment == DURING_QUESTION)
                break;
            windriver::AnswerMessageBox("Clearwell", IDYES, app.ProcessId());
            // The repair picture, then the repair itself, which deletes the values one by one.
            ASSERT_TRUE(windriver::WaitFor([&] {
                return !ValueExists(HKEY_LOCAL_MACHINE, SHARED_DLLS_KEY, SharedDllName(0));
            }, 60000));
            break;
        }
        case DURING_DETAILS: {
            ASSERT_TRUE(page.Scan({6}));
            hDialog = page.OpenDetails(6);
            ASSERT_NE(nullptr, hDialog);
            break;
        }
        case IDLE: break;
        }
    }

    // Only ShowSplash is stored: the other two settings appear when the program writes them.
    clearwelltest::SettingsFixture settings;
    std::vector<std::string> sessionsBefore;
    std::unique_ptr<LargeSeed> seed;
    RegFixture reg;
    clearwelltest::Clearwell app{clearwelltest::Clearwell::TestBuild("ClearwellHooks.exe")};
    ScanFixPage page{app};
    HWND hDialog = NULL;
};

class CloseTest : public CloseFixture, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(CloseTest, TheWorkEndsFirstAndTheProgramEndsNormally)
{
    const CloseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(c.moment, "guard-frame"));
    ASSERT_NO_FATAL_FAILURE(Reach(c.moment));
    SendRequest(app, c.request);

    EXPECT_EQ(0u, app.WaitForExit(120000));
    EXPECT_NE(0xFFFFFFFFu, clearwelltest::StoredSetting("AutoRepair"));
    EXPECT_NE(0xFFFFFFFFu, clearwelltest::StoredSetting("AutoShutdown"));

    int nDeleted = DeletedSharedDlls();
    // Every deletion made is in the session's file; only the repair deletes.
    EXPECT_EQ(nDeleted, NewSessionActions());
    if (c.moment == DURING_REPAIR) {
        EXPECT_GT(nDeleted, 0);
        EXPECT_LT(nDeleted, nSharedDlls) << "the repair went on after the request";
    } else {
        EXPECT_EQ(0, nDeleted);
    }
}

const CloseCase closeCases[] = {
    {DURING_SCAN, REQUEST_CLOSE, "ScanClose"},
    {DURING_SCAN, REQUEST_SYSCLOSE, "ScanSystemClose"},
    {DURING_SCAN, REQUEST_ENDSESSION, "ScanEndSession"},
    {DURING_REPAIR, REQUEST_CLOSE, "RepairClose"},
    {DURING_REPAIR, REQUEST_SYSCLOSE, "RepairSystemClose"},
    {DURING_REPAIR, REQUEST_ENDSESSION, "RepairEndSession"},
    {DURING_DETAILS, REQUEST_CLOSE, "DetailsClose"},
    {DURING_DETAILS, REQUEST_ENDSESSION, "DetailsEndSession"},
    {DURING_QUESTION, REQUEST_CLOSE, "QuestionClose"},
    {DURING_QUESTION, REQUEST_SYSCLOSE, "QuestionSystemClose"},
};

INSTANTIATE_TEST_SUITE_P(Requests, CloseTest, ::testing::ValuesIn(closeCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return std::string(info.param.szName);
                         });

std::string MomentName(const ::testing::TestParamInfo<Moment>& info)
{
    const char* const szNames[] = {"Idle", "Scan", "Repair", "Details", "Question"};
    return szNames[info.param];
}

// A log-off that another program refuses: the session is asked about and then goes on
// (WM_ENDSESSION FALSE). The page's work goes on to its end as if nothing came, and the program
// stays, its window usable, until the user closes it.
class CancelledLogOffTest : public CloseFixture, public ::testing::WithParamInterface<Moment>
{
};

TEST_P(CancelledLogOffTest, TheWorkGoesOnAndTheProgramStays)
{
    const Moment moment = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(moment, "guard-frame"));
    ASSERT_NO_FATAL_FAILURE(Reach(moment));
    ASSERT_TRUE(app.LogOff(FALSE)) << "the question was not answered yes";

    switch (moment) {
    case DURING_SCAN:
        ASSERT_TRUE(page.WaitForScanEnd(hDialog, 120000));
        ASSERT_TRUE(page.CloseScan(hDialog));
        EXPECT_EQ("Finished", page.Rows()[2].strDetails);
        break;
    case DURING_REPAIR:
        EXPECT_EQ("300 of 300 erros are fixed succesfully.",
                  windriver::AnswerMessageBox("Clearwell", IDOK, app.ProcessId(), 120000));
        break;
    case DURING_QUESTION:
        EXPECT_TRUE(::IsWindow(hDialog));
        windriver::AnswerMessageBox("Clearwell", IDNO, app.ProcessId());
        break;
    default: break;
    }
    ASSERT_TRUE(app.Settle()) << "the window no longer takes clicks";
    EXPECT_TRUE(app.IsRunning());
    app.ClickCloseButton();
    EXPECT_EQ(0u, app.WaitForExit());
    int nDeleted = DeletedSharedDlls();
    EXPECT_EQ(moment == DURING_REPAIR ? nSharedDlls : 0, nDeleted);
    EXPECT_EQ(nDeleted, NewSessionActions());
}

INSTANTIATE_TEST_SUITE_P(Moments, CancelledLogOffTest,
                         ::testing::Values(DURING_SCAN, DURING_REPAIR, DURING_QUESTION),
                         MomentName);

// The session ends: the system may end the process as soon as the frame's WM_ENDSESSION has
// returned, and the test build does so then. A setting changed on the Options page, and every
// deletion the repair made, are stored by then, whether a page was at work or not.
class EndedLogOffTest : public CloseFixture, public ::testing::WithParamInterface<Moment>
{
};

TEST_P(EndedLogOffTest, TheSettingsAndTheSessionAreStoredBeforeTheMessageReturns)
{
    const Moment moment = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(moment, "end-after-logoff"));
    app.ClickNavigationEntry(PAGE_OPTIONS);
    ASSERT_TRUE(windriver::WaitFor([&] { return ::IsWindowVisible(app.Control(IDC_AUTO_REPAIR)) != FALSE; }));
    windriver::Click(app.Control(IDC_AUTO_REPAIR));
    ASSERT_TRUE(windriver::WaitFor([&] { return windriver::IsChecked(app.Control(IDC_AUTO_REPAIR)); }));
    app.ClickNavigationEntry(PAGE_SCANFIX);
    ASSERT_TRUE(windriver::WaitFor([&] { return ::IsWindowVisible(app.Control(IDC_AREA_LIST)) != FALSE; }));
    ASSERT_NO_FATAL_FAILURE(Reach(moment));
    SendRequest(app, REQUEST_ENDSESSION);

    EXPECT_EQ(0xE0DEu, app.WaitForExit()) << "ended by the test build";
    EXPECT_EQ(1u, clearwelltest::StoredSetting("AutoRepair"));
    EXPECT_EQ(0u, clearwelltest::StoredSetting("AutoShutdown"));
    int nDeleted = DeletedSharedDlls();
    EXPECT_EQ(nDeleted, NewSessionActions());
    if (moment == DURING_REPAIR) {
        EXPECT_GT(nDeleted, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, EndedLogOffTest,
                         ::testing::Values(IDLE, DURING_SCAN, DURING_REPAIR, DURING_QUESTION),
                         MomentName);
} // namespace
