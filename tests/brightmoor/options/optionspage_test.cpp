// The Options page, through Clearwell's window: the three boxes show the settings as stored, and
// each click stores the box's new state, which the next start finds.
#include "clearwelltest.h"
#include "mainview.h"
#include "pagetest.h"
#include "resource.h"

#include <gtest/gtest.h>

using namespace clearwelltest;
using namespace testsupport;

namespace
{
// The two arrays run in parallel: boxes[i] is stored as szSettings[i].
const int boxes[] = {IDC_AUTO_REPAIR, IDC_AUTO_SHUTDOWN, IDC_SHOW_SPLASH};
const char* const szSettings[] = {"AutoRepair", "AutoShutdown", "ShowSplash"};

// Anything but a four-byte REG_DWORD gives 0xFFFFFFFF, so a missing or retyped value cannot equal
// the 0, 1 or 2 the tests expect.
DWORD StoredDword(const char* szName)
{
    DWORD dwType = 0;
    std::string data;
    if (!ReadValue(HKEY_LOCAL_MACHINE, szSettingsKey, szName, &dwType, &data) || dwType != REG_DWORD ||
        data.size() != 4)
        return 0xFFFFFFFF;
    return *reinterpret_cast<const DWORD*>(data.data());
}

bool HasDialog(DWORD dwProcessId)
{
    // Looks once, without waiting, for a standard dialog-class window of the process.
    return windriver::WaitForWindow("#32770", NULL, dwProcessId, 0) != NULL;
}

// Starts Clearwell (waiting out a splash picture) and shows the Options page.
void StartOnOptions(Clearwell& app)
{
    ASSERT_TRUE(app.Launch());
    // The splash picture can keep the main window away for a while, so up to 15 seconds are
    // allowed.
    ASSERT_TRUE(app.WaitForMainWindow(15000));
    ASSERT_TRUE(pagetest::ShowPage(app, PAGE_OPTIONS, IDC_SHOW_SPLASH));
}

void Close(Clearwell& app)
{
    app.ClickCloseButton();
    EXPECT_EQ(0u, app.WaitForExit());
}

TEST(OptionsPageTest, TheBoxesShowTheStoredSettings)
{
    struct Case
    {
        const char* szName;
        std::vector<RegEntry> settings;
        bool bRepair, bShutdown, bSplash;
    };
    // The box shows any nonzero ShowSplash as checked, so the value 2 reads as on; with no
    // settings at all, only the splash box starts checked.
    const Case cases[] = {
        {"first start", vecNoSettings, false, false, true},
        {"ShowSplash 2", {SettingsFixture::Dword("ShowSplash", 2)}, false, false, true},
        {"all on", {SettingsFixture::Dword("AutoRepair", 1), SettingsFixture::Dword("AutoShutdown", 1), SettingsFixture::Dword("ShowSplash", 0)}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        SettingsFixture settings(c.settings);
        Clearwell app;
        StartOnOptions(app);
        EXPECT_EQ(c.bRepair, windriver::IsChecked(app.Control(IDC_AUTO_REPAIR)));
        EXPECT_EQ(c.bShutdown, windriver::IsChecked(app.Control(IDC_AUTO_SHUTDOWN)));
        EXPECT_EQ(c.bSplash, windriver::IsChecked(app.Control(IDC_SHOW_SPLASH)));
        Close(app);
    }
    {
        // A value that no click changed goes back as it was.
        SettingsFixture settings({SettingsFixture::Dword("ShowSplash", 2)});
        Clearwell app;
        StartOnOptions(app);
        Close(app);
        // The box showed 2 as checked, yet without a click the stored value stays 2 and is not
        // turned into 1.
        EXPECT_EQ(2u, StoredDword("ShowSplash"));
    }
}

TEST(OptionsPageTest, EachClickStoresTheBoxsNewState)
{
    const DWORD dwBefore[] = {1, 0, 0};
    // One click turns each box over; two clicks bring it back to where it started.
    for (int nClicks : {1, 2}) {
        SCOPED_TRACE(nClicks);
        SettingsFixture settings({SettingsFixture::Dword("AutoRepair", dwBefore[0]),
                                  SettingsFixture::Dword("AutoShutdown", dwBefore[1]),
                                  SettingsFixture::Dword("ShowSplash", dwBefore[2])});
        Clearwell app;
        StartOnOptions(app);
        for (int nBox : boxes) {
            for (int i = 0; i < nClicks; ++i)
                windriver::Click(app.Control(nBox));
        }
        for (size_t i = 0; i < 3; ++i) {
            // For example, AutoRepair starts at 1: after one click it is expected unchecked and
            // stored as 0, after two clicks checked and stored as 1.
            bool bExpected = (dwBefore[i] != 0) != (nClicks == 1);
            EXPECT_TRUE(windriver::WaitFor([&] { return windriver::IsChecked(app.Control(boxes[i])) == bExpected; }))
                << szSettings[i];
        }
        Close(app);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(nClicks == 1 ? 1 - dwBefore[i] : dwBefore[i], StoredDword(szSettings[i])) << szSettings[i];
    }
}

TEST(OptionsPageTest, AClearedSplashBoxStartsTheNextRunWithoutTheSplash)
{
    // The splash starts on, so the first run's click turns it off.
    SettingsFixture settings({SettingsFixture::Dword("ShowSplash", 1)});
    {
        Clearwell app;
        StartOnOptions(app);
        windriver::Click(app.Control(IDC_SHOW_SPLASH));
        ASSERT_TRUE(windriver::WaitFor([&] { return !windriver::IsChecked(app.Control(IDC_SHOW_SPLASH)); }));
        Close(app);
    }
    Clearwell app;
    ASSERT_TRUE(app.Launch());
    bool bSplash = false;
    // Keeps polling until the main window appears; a dialog seen at any poll before that counts as
    // a splash.
    ASSERT_TRUE(windriver::WaitFor([&] {
        bSplash = bSplash || HasDialog(app.ProcessId());
        return app.WaitForMainWindow(0) != NULL;
    }));
    EXPECT_FALSE(bSplash);
    // A dialog could still be open after the main window appears, so the process is checked once
    // more.
    EXPECT_FALSE(HasDialog(app.ProcessId()));
    Close(app);
}
}
