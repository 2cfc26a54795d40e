// The error details dialog: its title by area, its rows in the list's order, an area without
// records, and the check marks written back however the dialog closes.
#include "resource.h"
#include "scanfixtures.h"

#include <gtest/gtest.h>

using namespace scanfixtest;

namespace
{
const std::vector<int> vecFixtureRows = {0, 1, 2, 5, 6, 7, 8};

class DetailsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        baseline = BaselineCounts();
        errors.reset(new ErrorFixture(SeveralAreaErrors()));
        ASSERT_TRUE(app.Start());
        ASSERT_TRUE(page.Scan(vecFixtureRows));
    }
    void TearDown() override
    {
        app.ClickCloseButton();
        EXPECT_EQ(0u, app.WaitForExit());
    }
    // The locations and check marks of the dialog's rows.
    static std::vector<std::pair<std::string, bool>> DialogRows(HWND hDialog)
    {
        HWND hList = ::GetDlgItem(hDialog, IDC_DETAILS_LIST);
        std::vector<std::pair<std::string, bool>> rows;
        for (int nItem = 0; nItem < windriver::GetListViewCount(hList); ++nItem)
            rows.push_back({windriver::GetListViewText(hList, nItem, 0),
                            windriver::IsListViewChecked(hList, nItem)});
        return rows;
    }
    // The fixture's locations of the row, in the order the checker walks them.
    std::vector<std::pair<std::string, bool>> FixtureRows(int nRow, bool bChecked) const
    {
        std::vector<std::pair<std::string, bool>> rows;
        for (const FixtureError& error : errors->Errors()) {
            if (error.nRow == nRow)
                rows.push_back({error.strLocation, bChecked});
        }
        return rows;
    }
    static bool Close(HWND hDialog, bool bByCaption)
    {
        if (bByCaption)
            ::PostMessageA(hDialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            windriver::Click(::GetDlgItem(hDialog, IDCANCEL));
        return windriver::WaitForClose(hDialog);
    }

    clearwelltest::SettingsFixture settings;
    std::vector<int> baseline;
    std::unique_ptr<ErrorFixture> errors;
    clearwelltest::Clearwell app;
    ScanFixPage page{app};
};

TEST_F(DetailsTest, TitlesAndRowsFollowTheAreaAndTheListsOrder)
{
    const char* const szTitles[nRows] = {
        "Errors details (Application Path)",  "Errors details (COM Objects)",
        "Errors details (Files Associations)", "Errors details (Services & Drivers)",
        "Errors details (Fonts Entries)",     "Errors details (Help Files)",
        "Errors details (Shared DLLs)",       "Errors details (Startup Programs)",
        "Errors details (Uninstall List)",
    };
    for (int nRow : vecFixtureRows) {
        ASSERT_EQ(0, baseline[nRow]) << "the prefix has records of its own in row " << nRow;
        HWND hDialog = page.OpenDetails(nRow);
        ASSERT_NE(nullptr, hDialog) << "row " << nRow;
        EXPECT_EQ(szTitles[nRow], windriver::GetText(hDialog));
        EXPECT_EQ(FixtureRows(nRow, true), DialogRows(hDialog)) << "row " << nRow;
        ASSERT_TRUE(Close(hDialog, false));
    }
    // Services were not scanned this time: no records, an empty list.
    HWND hDialog = page.OpenDetails(3);
    ASSERT_NE(nullptr, hDialog);
    EXPECT_EQ(szTitles[3], windriver::GetText(hDialog));
    EXPECT_TRUE(DialogRows(hDialog).empty());
    ASSERT_TRUE(Close(hDialog, true));
    EXPECT_EQ((Row{"(0/0)", "Not checked"}), page.Rows()[3]);
}

TEST_F(DetailsTest, UnselectAllThenTheCaptionsCloseAppliesToThatAreaOnly)
{
    std::vector<Row> before = page.Rows();
    HWND hDialog = page.OpenDetails(0);
    ASSERT_NE(nullptr, hDialog);
    windriver::Click(::GetDlgItem(hDialog, IDC_UNSELECT_ALL));
    ASSERT_TRUE(windriver::WaitFor([&] { return DialogRows(hDialog) == FixtureRows(0, false); }));
    ASSERT_TRUE(Close(hDialog, true));

    std::vector<Row> expected = before;
    expected[0].strErrors = "(0/2)";
    EXPECT_EQ(expected, page.Rows());
    EXPECT_TRUE(page.IsRowRed(0)) << "a row with records stays red with none selected";

    // The marks were written back; another area kept its own.
    hDialog = page.OpenDetails(0);
    ASSERT_NE(nullptr, hDialog);
    EXPECT_EQ(FixtureRows(0, false), DialogRows(hDialog));
    windriver::Click(::GetDlgItem(hDialog, IDC_SELECT_ALL));
    ASSERT_TRUE(windriver::WaitFor([&] { return DialogRows(hDialog) == FixtureRows(0, true); }));
    // One unchecked again by hand, then closed by Escape.
    windriver::SetListViewChecked(::GetDlgItem(hDialog, IDC_DETAILS_LIST), 1, false);
    windriver::PressKey(hDialog, VK_ESCAPE);
    ASSERT_TRUE(windriver::WaitForClose(hDialog));
    EXPECT_EQ("(1/2)", page.Rows()[0].strErrors);

    hDialog = page.OpenDetails(8);
    ASSERT_NE(nullptr, hDialog);
    EXPECT_EQ(FixtureRows(8, true), DialogRows(hDialog));
    ASSERT_TRUE(Close(hDialog, false));
    EXPECT_EQ(before[8], page.Rows()[8]);
}

TEST_F(DetailsTest, ADoubleClickWithNoRowSelectedOpensNothing)
{
    HWND hList = page.AreaList();
    windriver::SelectListViewItem(hList, -1);
    // Below the last row: the list has no item there.
    RECT rcLast = windriver::GetListViewItemRect(hList, nRows - 1);
    LPARAM lPoint = MAKELPARAM(rcLast.left + 5, rcLast.bottom + 8);
    ::PostMessageA(hList, WM_LBUTTONDBLCLK, MK_LBUTTON, lPoint);
    ::PostMessageA(hList, WM_LBUTTONUP, 0, lPoint);
    // A dialog would show before the program handles the next click.
    ASSERT_TRUE(app.Settle());
    EXPECT_EQ(nullptr, windriver::WaitForWindow("#32770", NULL, app.ProcessId(), 0));
}
} // namespace
