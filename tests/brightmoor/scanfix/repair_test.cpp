// "Fix errors": the confirmation, the repair of the selected records only, a repair that fails,
// the report, and every repair kept as an action whose restore brings the registry back.
#include "backup/backupaction.h"
#include "backup/backupsession.h"
#include "checkers/areakeys.h"
#include "resource.h"
#include "scanfixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace scanfixtest;
using namespace testsupport;

namespace
{
const std::vector<int> vecFixtureRows = {0, 1, 2, 5, 6, 7, 8};

class FixErrorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<int> baseline = BaselineCounts();
        for (int nRow : vecFixtureRows)
            ASSERT_EQ(0, baseline[nRow]) << "the prefix has records of its own in row " << nRow
                                         << ": a repair would change the prefix";
        sessionsBefore = clearwelltest::SessionFiles();
        errors.reset(new ErrorFixture(SeveralAreaErrors()));
        for (const FixtureError& error : errors->Errors())
            snapshots.push_back(SnapshotTree(error.entry.hRoot, error.entry.strKey));
        ASSERT_TRUE(app.Start());
        ASSERT_TRUE(page.Scan(vecFixtureRows));
    }
    void TearDown() override
    {
        if (app.IsRunning()) {
            app.ClickCloseButton();
            EXPECT_EQ(0u, app.WaitForExit());
        }
        for (const std::string& strFile : NewSessionFiles())
            ::DeleteFileA(strFile.c_str());
    }
    std::vector<std::string> NewSessionFiles() const
    {
        std::vector<std::string> files;
        for (const std::string& strFile : clearwelltest::SessionFiles()) {
            if (std::find(sessionsBefore.begin(), sessionsBefore.end(), strFile) == sessionsBefore.end())
                files.push_back(strFile);
        }
        return files;
    }
    // Whether the fixture entry is still in the registry (a repair deletes its value, or the
    // key that holds it).
    static bool Exists(const FixtureError& error)
    {
        return ValueExists(error.entry.hRoot, error.entry.strKey, error.entry.strName);
    }
    // The repair picture: a dialog of the program with a bitmap and nothing to press.
    bool WaitForRepairPicture()
    {
        HWND hPicture = NULL;
        return windriver::WaitFor([&] {
            hPicture = windriver::WaitForWindow("#32770", NULL, app.ProcessId(), 100);
            return hPicture && !::GetDlgItem(hPicture, IDOK) && !::GetDlgItem(hPicture, IDCANCEL) &&
                   !::GetDlgItem(hPicture, IDYES);
        });
    }

    clearwelltest::SettingsFixture settings;
    std::vector<std::string> sessionsBefore;
    std::unique_ptr<ErrorFixture> errors;
    std::vector<std::vector<RegSnapshotKey>> snapshots;
    clearwelltest::Clearwell app;
    ScanFixPage page{app};
};

TEST_F(FixErrorsTest, NoChangesNothing)
{
    std::vector<Row> before = page.Rows();
    EXPECT_EQ("Your computer have 8 errors. You selected 8 errors.\n"
              "Are you want fix it now? Please confirm.",
              page.ClickFix(IDNO));
    EXPECT_EQ(nullptr, windriver::WaitForWindow("#32770", NULL, app.ProcessId(), 1000));
    EXPECT_EQ(before, page.Rows());
    for (const FixtureError& error : errors->Errors())
        EXPECT_TRUE(Exists(error)) << error.strLocation;
    EXPECT_TRUE(page.IsFixEnabled());
}

// Seven selected, one unselected; one of the seven vanished behind the program's back, so its
// repair fails and it stays, selected. The six repairs are actions of the session; restoring
// them brings every entry back as it was.
TEST_F(FixErrorsTest, YesRepairsTheSelectedAndEveryRepairRestores)
{
    HWND hDialog = page.OpenDetails(0);
    ASSERT_NE(nullptr, hDialog);
    windriver::SetListViewChecked(::GetDlgItem(hDialog, IDC_DETAILS_LIST), 1, false);
    windriver::Click(::GetDlgItem(hDialog, IDCANCEL));
    ASSERT_TRUE(windriver::WaitForClose(hDialog));
    const std::vector<FixtureError>& all = errors->Errors();
    const FixtureError& unselected = all[1];   // the second application path
    const FixtureError& vanished = all.back(); // the uninstall entry
    DeleteKeyTree(vanished.entry.hRoot, vanished.entry.strKey);

    EXPECT_EQ("Your computer have 8 errors. You selected 7 errors.\n"
              "Are you want fix it now? Please confirm.",
              page.ClickFix(IDYES));
    EXPECT_TRUE(WaitForRepairPicture());
    EXPECT_EQ("6 of 7 erros are fixed succesfully.",
              windriver::AnswerMessageBox("Clearwell", IDOK, app.ProcessId(), 20000));

    for (const FixtureError& error : all) {
        if (&error != &unselected && &error != &vanished) {
            EXPECT_FALSE(Exists(error)) << error.strLocation;
        }
    }
    EXPECT_TRUE(Exists(unselected));
    std::vector<Row> rows = page.Rows();
    EXPECT_EQ((Row{"(0/1)", "Finished"}), rows[0]);
    EXPECT_EQ((Row{"(1/1)", "Finished"}), rows[8]);
    for (int nRow : {1, 2, 5, 6, 7})
        EXPECT_EQ((Row{"(0/0)", "Finished"}), rows[nRow]) << "row " << nRow;
    EXPECT_TRUE(page.IsRowRed(8));
    EXPECT_FALSE(page.IsRowRed(1));
    EXPECT_TRUE(page.IsFixEnabled());

    // The failed repair is still selected: the next confirmation counts it.
    EXPECT_EQ("Your computer have 2 errors. You selected 1 errors.\n"
              "Are you want fix it now? Please confirm.",
              page.ClickFix(IDNO));

    app.ClickCloseButton();
    ASSERT_EQ(0u, app.WaitForExit());
    std::vector<std::string> files = NewSessionFiles();
    ASSERT_EQ(1u, files.size());
    std::string strFile = files[0];
    size_t nSlash = strFile.rfind('\\');
    CBackupSession session(strFile.substr(nSlash + 1).c_str());
    ASSERT_TRUE(session.Load(strFile.substr(0, nSlash).c_str()));
    ASSERT_EQ(6u, session.GetActionCount());
    std::vector<CBackupAction*> actions(session.GetActions().begin(), session.GetActions().end());
    for (CBackupAction* pAction : actions)
        EXPECT_TRUE(pAction->Restore());
    for (size_t n = 0; n < all.size(); ++n) {
        if (&all[n] == &vanished)
            continue;
        EXPECT_EQ(snapshots[n], SnapshotTree(all[n].entry.hRoot, all[n].entry.strKey))
            << all[n].strLocation;
    }
}

// Records present, none selected: the picture still shows, and nothing is repaired.
TEST_F(FixErrorsTest, NoneSelectedShowsThePictureAndRepairsNothing)
{
    for (int nRow : vecFixtureRows) {
        HWND hDialog = page.OpenDetails(nRow);
        ASSERT_NE(nullptr, hDialog);
        windriver::Click(::GetDlgItem(hDialog, IDC_UNSELECT_ALL));
        ::Sleep(100);
        windriver::Click(::GetDlgItem(hDialog, IDCANCEL));
        ASSERT_TRUE(windriver::WaitForClose(hDialog));
    }
    EXPECT_EQ("Your computer have 8 errors. You selected 0 errors.\n"
              "Are you want fix it now? Please confirm.",
              page.ClickFix(IDYES));
    EXPECT_TRUE(WaitForRepairPicture());
    EXPECT_EQ("0 of 0 erros are fixed succesfully.",
              windriver::AnswerMessageBox("Clearwell", IDOK, app.ProcessId(), 20000));
    for (const FixtureError& error : errors->Errors())
        EXPECT_TRUE(Exists(error)) << error.strLocation;
    EXPECT_EQ("(0/2)", page.Rows()[0].strErrors);
    EXPECT_TRUE(page.IsFixEnabled());
}
} // namespace
