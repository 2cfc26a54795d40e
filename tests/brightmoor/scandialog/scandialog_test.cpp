// The scan dialog's controls hold the fonts of the program's cache that they are given: the
// status line the 11-point bold one, the group boxes and the button the 8-point bold one.
#include "clearwelltest.h"
#include "core/errorlist.h"
#include "dialogs/scandialog.h"
#include "gdiobjectcache.h"
#include "pages/scanfixctrlsholder.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct ControlFont
{
    int nControlID;
    int nFontID;
};

// What the control's font is, read back through WM_GETFONT.
LOGFONTA FontOfControl(HWND hControl)
{
    LOGFONTA lf = {};
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessageA(hControl, WM_GETFONT, 0, 0));
    if (hFont)
        ::GetObjectA(hFont, sizeof(lf), &lf);
    return lf;
}

TEST(ScanDialogTest, ControlsHoldTheCachesFontsWithTheirWeight)
{
    const ControlFont cases[] = {
        {IDC_SCAN_STATUS, FONT_LARGE_BOLD},
        {IDC_STATISTIC_GROUP, FONT_BOLD},
        {IDC_CURRENT_KEY_GROUP, FONT_BOLD},
        {IDCANCEL, FONT_BOLD},
    };
    clearwelltest::SettingsFixture settings;
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 650, 500, NULL, NULL));
    CScanFixCtrlsHolder page;
    CPoint ptOrigin(200, 200);
    page.Create(&host, ptOrigin);
    CErrorList lstErrors;

    struct Seen
    {
        LOGFONTA lf;
        std::string strText;
    };
    std::vector<Seen> vecSeen;
    bool bFinished = false;
    std::thread reader([&] {
        HWND hDialog = windriver::WaitForWindow("#32770", NULL, ::GetCurrentProcessId());
        if (!hDialog)
            return;
        // A scan of no area ends at once: then the status line holds its last text.
        bFinished = windriver::WaitFor([&] {
            return windriver::GetText(::GetDlgItem(hDialog, IDCANCEL)) == "Close";
        });
        for (const ControlFont& c : cases) {
            HWND hControl = ::GetDlgItem(hDialog, c.nControlID);
            vecSeen.push_back({FontOfControl(hControl), windriver::GetText(hControl)});
        }
        windriver::Click(::GetDlgItem(hDialog, IDCANCEL));
    });
    CScanDialog dlg(&lstErrors, NULL);
    dlg.SetAreas(0);
    dlg.SetPage(&page);
    dlg.DoModal();
    reader.join();

    ASSERT_TRUE(bFinished);
    ASSERT_EQ(std::size(cases), vecSeen.size());
    EXPECT_EQ("Finished", vecSeen[0].strText);
    for (size_t i = 0; i < vecSeen.size(); ++i) {
        SCOPED_TRACE(cases[i].nControlID);
        LOGFONTA lfCached = {};
        GetCachedFont(cases[i].nFontID)->GetObject(sizeof(lfCached), &lfCached);
        EXPECT_EQ(FW_BOLD, vecSeen[i].lf.lfWeight);
        EXPECT_EQ(lfCached.lfHeight, vecSeen[i].lf.lfHeight);
        EXPECT_STREQ("Tahoma", vecSeen[i].lf.lfFaceName);
    }
    host.DestroyWindow();
}
} // namespace
