// A request to close Clearwell (its WM_CLOSE, the system menu's Close, the end of the session)
// while a dialog of the Scan & Fix page runs: the page's work ends first, and the program ends
// with exit code 0, its settings and its backup session written. The program runs with its main
// frame's memory made inaccessible once the frame is deleted, so that any use of the frame, the
// page or its records after that ends it with an access violation.
#include "backup/backupsession.h"
#include "checkers/areakeys.h"
#include "filefixture.h"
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

void SendRequest(HWND hFrame, Request request)
{
    DWORD_PTR dwResult = 0;
    switch (request) {
    case REQUEST_CLOSE: ::PostMessageA(hFrame, WM_CLOSE, 0, 0); break;
    case REQUEST_SYSCLOSE: ::PostMessageA(hFrame, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case REQUEST_ENDSESSION:
        ::SendMessageTimeoutA(hFrame, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                              30000, &dwResult);
        ::SendMessageTimeoutA(hFrame, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 30000,
                              &dwResult);
        break;
    }
}

// Shared DLL values that name missing files: one record each, repaired one value at a time.
const int nSharedDlls = 300;

class CloseTest : public ::testing::TestWithParam<CloseCase>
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

    // Only ShowSplash is stored: the other two settings appear when the program writes them.
    clearwelltest::SettingsFixture settings;
    std::vector<std::string> sessionsBefore;
    clearwelltest::Clearwell app{clearwelltest::Clearwell::TestBuild("ClearwellHooks.exe")};
    ScanFixPage page{app};
};

TEST_P(CloseTest, TheWorkEndsFirstAndTheProgramEndsNormally)
{
    const CloseCase& c = GetParam();
    std::unique_ptr<LargeSeed> seed;
    RegFixture reg;
    if (c.moment == DURING_SCAN)
        seed.reset(new LargeSeed(6000));
    else {
        for (int n = 0; n < nSharedDlls; ++n)
            reg.Add(Dword(HKEY_LOCAL_MACHINE, SHARED_DLLS_KEY, SharedDllName(n), 1));
    }
    ASSERT_EQ(0xFFFFFFFFu, clearwelltest::StoredSetting("AutoRepair"));
    {
        EnvFixture guard("CLEARWELL_TEST_HOOK", "guard-frame");
        ASSERT_TRUE(app.Start());
    }

    switch (c.moment) {
    case DURING_SCAN: {
        // File associations: the seed's area.
        page.CheckRows({2});
        HWND hDialog = page.StartScan();
        ASSERT_NE(nullptr, hDialog);
        ASSERT_TRUE(windriver::WaitFor(
            [&] { return windriver::GetText(::GetDlgItem(hDialog, IDC_KEY_COUNT)) != "Static"; },
            60000));
        ASSERT_EQ("Stop", windriver::GetText(::GetDlgItem(hDialog, IDCANCEL)));
        SendRequest(app.Frame(), c.request);
        break;
    }
    case DURING_REPAIR:
    case DURING_QUESTION: {
        ASSERT_TRUE(page.Scan({6}));
        windriver::Click(app.Control(IDC_FIX_ERRORS));
        HWND hBox = windriver::WaitForWindow("#32770", "Clearwell", app.ProcessId());
        ASSERT_NE(nullptr, hBox);
        if (c.moment == DURING_QUESTION) {
            SendRequest(app.Frame(), c.request);
            break;
        }
        windriver::AnswerMessageBox("Clearwell", IDYES, app.ProcessId());
        // The repair picture, then the repair itself, which deletes the values one by one.
        ASSERT_TRUE(windriver::WaitFor([&] {
            return !ValueExists(HKEY_LOCAL_MACHINE, SHARED_DLLS_KEY, SharedDllName(0));
        }, 60000));
        SendRequest(app.Frame(), c.request);
        break;
    }
    case DURING_DETAILS: {
        ASSERT_TRUE(page.Scan({6}));
        ASSERT_NE(nullptr, page.OpenDetails(6));
        SendRequest(app.Frame(), c.request);
        break;
    }
    }

    EXPECT_EQ(0u, app.WaitForExit(120000));
    EXPECT_NE(0xFFFFFFFFu, clearwelltest::StoredSetting("AutoRepair"));
    EXPECT_NE(0xFFFFFFFFu, clearwelltest::StoredSetting("AutoShutdown"));

    int nDeleted = 0;
    for (int n = 0; n < nSharedDlls && c.moment != DURING_SCAN; ++n)
        nDeleted += !ValueExists(HKEY_LOCAL_MACHINE, SHARED_DLLS_KEY, SharedDllName(n));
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
} // namespace
