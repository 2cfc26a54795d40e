// The About page, through Clearwell's window.
#include "clearwelltest.h"
#include "mainview.h"

#include <gtest/gtest.h>

using namespace clearwelltest;

namespace
{
TEST(AboutPageTest, ShowsTheProductNameAndTheVersionOnTwoLines)
{
    SettingsFixture settings;
    Clearwell app;
    ASSERT_TRUE(app.Start());
    app.ClickNavigationEntry(PAGE_ABOUT);

    // The page's one control, a static without an id of its own.
    std::vector<HWND> vecShown;
    ASSERT_TRUE(windriver::WaitFor([&] {
        vecShown.clear();
        for (HWND hChild = GetWindow(app.View(), GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT)) {
            if (GetDlgCtrlID(hChild) == 0xFFFF && IsWindowVisible(hChild))
                vecShown.push_back(hChild);
        }
        return vecShown.size() == 1;
    }));
    EXPECT_EQ("Clearwell\nVersion 2.0", windriver::GetText(vecShown[0]));
    // Where the page puts it: (0, 60, 500, 255) of the page, which starts at (200, 200).
    RECT rc;
    GetWindowRect(vecShown[0], &rc);
    MapWindowPoints(NULL, app.View(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(200, rc.left);
    EXPECT_EQ(260, rc.top);
    EXPECT_EQ(700, rc.right);
    EXPECT_EQ(455, rc.bottom);
    app.ClickCloseButton();
    EXPECT_EQ(0u, app.WaitForExit());
}
}
