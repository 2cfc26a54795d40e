// The scan's events reach the dialog and the page when posts fail, when the scan runs on the
// user-interface thread, when the user stops between the scan's end and the dialog learning it,
// and when the scan visits far more keys than a thread's queue holds of posted messages.
#include "filefixture.h"
#include "resource.h"
#include "scanfixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace scanfixtest;

namespace
{
const std::vector<int> vecFixtureRows = {0, 1, 2, 5, 6, 7, 8};

// The test build of Clearwell with the faults of scanfaults.cpp.
class FaultsTest : public ::testing::Test
{
protected:
    void Start(const char* szFaults)
    {
        testsupport::EnvFixture faults("CLEARWELL_SCAN_FAULTS", szFaults);
        ASSERT_TRUE(app.Start());
    }
    void TearDown() override
    {
        app.ClickCloseButton();
        EXPECT_EQ(0u, app.WaitForExit());
    }
    clearwelltest::SettingsFixture settings;
    clearwelltest::Clearwell app = clearwelltest::Clearwell::TestBuild("ClearwellScanFaults.exe");
    ScanFixPage page{app};
};

class HandOverTest : public FaultsTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(HandOverTest, EveryNotificationReachesThePage)
{
    std::vector<int> baseline = BaselineCounts();
    ErrorFixture errors(SeveralAreaErrors());
    std::vector<int> counts = errors.CountsByRow(baseline);
    Start(GetParam());

    ScanTexts texts;
    ASSERT_TRUE(page.Scan(vecFixtureRows, &texts));
    EXPECT_EQ("Finished", texts.strStatus);
    EXPECT_EQ("Errors: " + std::to_string(TotalOf(counts, vecFixtureRows)), texts.strErrors);
    EXPECT_EQ(FinishedRows(counts, vecFixtureRows), page.Rows());
    EXPECT_TRUE(page.IsFixEnabled());
}

INSTANTIATE_TEST_SUITE_P(Faults, HandOverTest, ::testing::Values("posts-fail", "no-thread"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string strName = info.param;
                             strName.erase(std::remove(strName.begin(), strName.end(), '-'),
                                           strName.end());
                             return strName;
                         });

using StopAtEndTest = FaultsTest;

// Every area ended before the stop: the rows say "Finished", the dialog "Cancelled".
TEST_F(StopAtEndTest, StopAfterTheLastAreaEndedCancelsTheStatusOnly)
{
    Start("stop-at-end");
    page.CheckRows({0, 8});
    HWND hDialog = page.StartScan();
    ASSERT_NE(nullptr, hDialog);
    ASSERT_TRUE(page.WaitForScanEnd(hDialog));
    EXPECT_EQ("Cancelled", ReadScanDialog(hDialog).strStatus);
    ASSERT_TRUE(page.CloseScan(hDialog));
    std::vector<Row> rows = page.Rows();
    EXPECT_EQ("Finished", rows[0].strDetails);
    EXPECT_EQ("Finished", rows[8].strDetails);
}

using LateWorkerTest = FaultsTest;

// The worker still posts after the scan's last notification: "Close" comes only once it has
// ended, so that a quick click cannot destroy the dialog under it.
TEST_F(LateWorkerTest, TheDialogEndsOnlyAfterTheWorkerHasEnded)
{
    Start("slow-finish");
    page.CheckRows({0});
    HWND hDialog = page.StartScan();
    ASSERT_NE(nullptr, hDialog);
    ASSERT_TRUE(page.WaitForScanEnd(hDialog));
    ASSERT_TRUE(page.CloseScan(hDialog));
    // A second scan: the scanner let go of the first dialog.
    hDialog = page.StartScan();
    ASSERT_NE(nullptr, hDialog);
    ASSERT_TRUE(page.WaitForScanEnd(hDialog));
    ASSERT_TRUE(page.CloseScan(hDialog));
    EXPECT_TRUE(app.IsRunning());
}

using OutrunTest = FaultsTest;

// Each key visited used to be one posted message: a scan of more keys than the queue holds lost
// notifications and kept "Stop" waiting behind the flood until the scan's end. A stop during the
// third selected area ends it and the areas after it as "Cancelled".
TEST_F(OutrunTest, AStopDuringTheThirdAreaOfAScanLargerThanTheQueueCancelsFromThere)
{
    LargeSeed seed(12000);
    Start("");  // no fault: the program as it ships
    // Application paths, COM objects, file associations (the seed's area; COM objects walk it
    // too) and uninstall entries.
    page.CheckRows({0, 1, 2, 8});
    HWND hDialog = page.StartScan();
    ASSERT_NE(nullptr, hDialog);
    HWND hPath = ::GetDlgItem(hDialog, IDC_CURRENT_KEY);
    std::set<std::string> paths;
    ASSERT_TRUE(windriver::WaitFor([&] {
        paths.insert(windriver::GetText(hPath));
        return page.Rows()[2].strDetails == "Scanning...";
    }, 120000));
    EXPECT_GT(paths.size(), 3u) << "the path keeps moving while the user interface keeps up";
    windriver::Click(::GetDlgItem(hDialog, IDCANCEL));
    ASSERT_TRUE(page.WaitForScanEnd(hDialog));
    EXPECT_EQ("Cancelled", ReadScanDialog(hDialog).strStatus);
    ASSERT_TRUE(page.CloseScan(hDialog));
    std::vector<Row> rows = page.Rows();
    EXPECT_EQ("Finished", rows[0].strDetails);
    EXPECT_EQ("Finished", rows[1].strDetails);
    // The stop took effect while the seed was still being walked.
    EXPECT_EQ("Cancelled", rows[2].strDetails);
    EXPECT_EQ("Cancelled", rows[8].strDetails);
    EXPECT_EQ("Not checked", rows[3].strDetails);
}
} // namespace
