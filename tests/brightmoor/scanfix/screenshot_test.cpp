// Pictures of the page before, during and after a scan and of the details dialog, saved beside
// the test for a person to look at; and the static texts of the page and of the scan dialog
// drawn over the part of their window's background that lies behind them.
#include "filefixture.h"
#include "resource.h"
#include "scanfixtures.h"

#include <gtest/gtest.h>

using namespace scanfixtest;

namespace
{
void Save(const windriver::Screenshot& shot, const char* szName)
{
    shot.SaveBmp(testsupport::ModuleFolder() + "\\" + szName);
}

// The share of the control's pixels in the strong blue of the banners: a static whose pattern
// brush started at the picture's corner would show the banner there.
double BannerBlueShare(const windriver::Screenshot& shot, HWND hControl)
{
    RECT rc;
    ::GetWindowRect(hControl, &rc);
    int nAll = (rc.right - rc.left) * (rc.bottom - rc.top);
    int nBlue = CountPixels(shot, rc, [](COLORREF cr) {
        return GetBValue(cr) > 150 && GetRValue(cr) < 120 && GetGValue(cr) < 170;
    });
    return nAll > 0 ? static_cast<double>(nBlue) / nAll : 1.0;
}

windriver::Screenshot CaptureWindowOnScreen(HWND hWnd)
{
    ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::Sleep(300);
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    return windriver::CaptureScreen(&rc);
}

TEST(ScreenshotTest, PageBeforeDuringAndAfterAScanAndTheDetails)
{
    ErrorFixture errors(SeveralAreaErrors());
    LargeSeed seed(12000);
    clearwelltest::SettingsFixture settings;
    clearwelltest::Clearwell app;
    ASSERT_TRUE(app.Start());
    ScanFixPage page(app);
    Save(app.CaptureMainWindow(), "scanfix_before.bmp");

    page.CheckRows({0, 1, 2, 5, 6, 7, 8});
    HWND hDialog = page.StartScan();
    ASSERT_NE(nullptr, hDialog);
    ASSERT_TRUE(windriver::WaitFor([&] { return page.Rows()[2].strDetails == "Scanning..."; }, 60000));
    Save(CaptureWindowOnScreen(app.Frame()), "scanfix_during.bmp");
    windriver::Screenshot shotDialog = CaptureWindowOnScreen(hDialog);
    Save(shotDialog, "scandialog_during.bmp");
    for (int nID : {IDC_CURRENT_KEY, IDC_ERROR_COUNT, IDC_KEY_COUNT, IDC_VALUE_COUNT, IDC_SCAN_STATUS})
        EXPECT_LT(BannerBlueShare(shotDialog, ::GetDlgItem(hDialog, nID)), 0.05) << "control " << nID;
    ASSERT_TRUE(page.WaitForScanEnd(hDialog, 120000));
    Save(CaptureWindowOnScreen(hDialog), "scandialog_after.bmp");
    ASSERT_TRUE(page.CloseScan(hDialog));
    windriver::SelectListViewItem(page.AreaList(), -1);
    windriver::Screenshot shotAfter = app.CaptureMainWindow();
    Save(shotAfter, "scanfix_after.bmp");
    // The note shares its id with another page's: found by its text.
    HWND hNote = windriver::FindChild(app.View(), "Static",
                                      "NOTE: Double click on selected area to view errors details.");
    for (HWND hStatic : {app.Control(IDC_AREA_LABEL), hNote})
        EXPECT_LT(BannerBlueShare(shotAfter, hStatic), 0.05) << windriver::GetText(hStatic);

    HWND hDetails = page.OpenDetails(0);
    ASSERT_NE(nullptr, hDetails);
    Save(CaptureWindowOnScreen(hDetails), "details.bmp");
    windriver::Click(::GetDlgItem(hDetails, IDCANCEL));
    ASSERT_TRUE(windriver::WaitForClose(hDetails));
    app.ClickCloseButton();
    EXPECT_EQ(0u, app.WaitForExit());
}
} // namespace
