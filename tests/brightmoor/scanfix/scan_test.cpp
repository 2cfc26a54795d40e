// The scan from the page: no checked row, a full scan of errors in several areas, stops during
// and after the scan, the keys of the scan dialog, and the last record of the last area.
#include "checkers/areakeys.h"
#include "resource.h"
#include "filefixture.h"
#include "scanfixtures.h"

#include <gtest/gtest.h>

using namespace scanfixtest;
using namespace testsupport;

namespace
{
const std::vector<int> vecAllRows = {0, 1, 2, 3, 4, 5, 6, 7, 8};

class ScanTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(app.Start()); }
    void TearDown() override
    {
        app.ClickCloseButton();
        EXPECT_EQ(0u, app.WaitForExit());
    }
    clearwelltest::SettingsFixture settings;
    clearwelltest::Clearwell app;
    ScanFixPage page{app};
};

TEST_F(ScanTest, NoCheckedRowScansNothingAndLeavesFixDisabled)
{
    ErrorFixture errors({{8, Sz(HKEY_LOCAL_MACHINE, UNINSTALL_KEY "\\CwScanFixGone",
                                "UninstallString", "C:\\cwscanfix_gone\\setup.exe"), ""}});
    ASSERT_TRUE(page.Scan({8}));
    ASSERT_TRUE(page.IsFixEnabled());

    page.CheckRows({});
    HWND hDialog = page.StartScan();
    ASSERT_NE(nullptr, hDialog);
    ASSERT_TRUE(page.WaitForScanEnd(hDialog));
    ScanTexts texts = ReadScanDialog(hDialog);
    EXPECT_EQ("Finished", texts.strStatus);
    // No key or value was visited, so no progress ever reached the dialog.
    for (const std::string& strText : {texts.strPath, texts.strErrors, texts.strKeys, texts.strValues})
        EXPECT_EQ("Static", strText);
    ASSERT_TRUE(page.CloseScan(hDialog));
    EXPECT_EQ(UncheckedRows(), page.Rows());
    EXPECT_FALSE(page.IsFixEnabled());
}

TEST_F(ScanTest, FullScanShowsEachAreasCountsFinishedAndRedRows)
{
    std::vector<int> baseline = BaselineCounts();
    ErrorFixture errors(SeveralAreaErrors());
    std::vector<int> counts = errors.CountsByRow(baseline);

    ScanTexts texts;
    ASSERT_TRUE(page.Scan(vecAllRows, &texts));
    EXPECT_EQ("Finished", texts.strStatus);
    EXPECT_EQ("Errors: " + std::to_string(TotalOf(counts, vecAllRows)), texts.strErrors);
    EXPECT_EQ(0u, texts.strKeys.find("Keys: "));
    EXPECT_EQ(0u, texts.strValues.find("Values: "));

    EXPECT_EQ(FinishedRows(counts, vecAllRows), page.Rows());
    for (int nRow = 0; nRow < nRows; ++nRow)
        EXPECT_EQ(counts[nRow] > 0, page.IsRowRed(nRow)) << "row " << nRow;
    EXPECT_TRUE(page.IsFixEnabled());
}

// The scan's last record is added after the progress of its key: only a recount at the end
// puts it into the row and into "Errors: %d". A long PATH makes the judgement of that last entry
// slow, so that the user interface has long shown the last progress when the record comes.
TEST(LastRecordTest, TheLastRecordOfTheLastAreaIsCounted)
{
    std::vector<int> baseline = BaselineCounts();
    ErrorFixture errors({
        {8, Sz(HKEY_LOCAL_MACHINE, UNINSTALL_KEY "\\AaaCwScanFixValid", "UninstallString",
               "C:\\windows\\regedit.exe"), ""},
        {8, Sz(HKEY_LOCAL_MACHINE, UNINSTALL_KEY "\\ZzzzCwScanFixLast", "UninstallString",
               "C:\\cwscanfix_gone\\setup.exe /x"), ""},
    });
    std::string strLongPath;
    for (int n = 0; n < 600; ++n)
        strLongPath += "C:\\windows\\system32;";
    clearwelltest::SettingsFixture settings;
    clearwelltest::Clearwell app;
    {
        EnvFixture path("PATH", strLongPath);
        ASSERT_TRUE(app.Start());
    }
    ScanFixPage page(app);
    int nExpected = baseline[8] + 1;

    page.CheckRows({8});
    HWND hDialog = page.StartScan();
    ASSERT_NE(nullptr, hDialog);
    ASSERT_TRUE(page.WaitForScanEnd(hDialog));
    EXPECT_EQ("Errors: " + std::to_string(nExpected), ReadScanDialog(hDialog).strErrors);
    ASSERT_TRUE(page.CloseScan(hDialog));
    std::string strCount = std::to_string(nExpected);
    EXPECT_EQ((Row{"(" + strCount + "/" + strCount + ")", "Finished"}), page.Rows()[8]);
    EXPECT_TRUE(page.IsRowRed(8));
    EXPECT_TRUE(page.IsFixEnabled());
    app.ClickCloseButton();
    EXPECT_EQ(0u, app.WaitForExit());
}

// Enter never acts; Escape stops a running scan and closes an ended one.
TEST_F(ScanTest, EnterDoesNothingEscapeStopsThenCloses)
{
    LargeSeed seed(12000);
    page.CheckRows({2});
    HWND hDialog = page.StartScan();
    ASSERT_NE(nullptr, hDialog);
    ASSERT_TRUE(windriver::WaitFor([&] { return page.Rows()[2].strDetails == "Scanning..."; }));

    // Enter during the scan neither stops it nor closes the dialog: the scan runs to its end.
    windriver::PressKey(hDialog, VK_RETURN);
    ASSERT_TRUE(page.WaitForScanEnd(hDialog));
    EXPECT_EQ("Finished", ReadScanDialog(hDialog).strStatus);
    // Enter on the ended dialog: it is still there once the program has handled the key.
    windriver::PressKey(hDialog, VK_RETURN);
    ASSERT_TRUE(app.Settle());
    EXPECT_TRUE(::IsWindow(hDialog));
    ASSERT_TRUE(page.CloseScan(hDialog));

    hDialog = page.StartScan();
    ASSERT_NE(nullptr, hDialog);
    ASSERT_TRUE(windriver::WaitFor([&] { return page.Rows()[2].strDetails == "Scanning..."; }));
    windriver::PressKey(hDialog, VK_ESCAPE);
    ASSERT_TRUE(page.WaitForScanEnd(hDialog));
    EXPECT_EQ("Cancelled", ReadScanDialog(hDialog).strStatus);
    EXPECT_EQ("Cancelled", page.Rows()[2].strDetails);
    windriver::PressKey(hDialog, VK_ESCAPE);
    EXPECT_TRUE(windriver::WaitForClose(hDialog));
}
} // namespace
