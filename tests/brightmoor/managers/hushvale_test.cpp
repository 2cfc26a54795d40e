// "Open Hush Vale" on the IE plug-in page starts the Hush Vale beside Clearwell, whatever the
// current folder holds, and nothing else.
#include "clearwelltest.h"
#include "mainview.h"
#include "pagetest.h"
#include "resource.h"

#include <gtest/gtest.h>

using namespace clearwelltest;
using namespace pagetest;
using namespace testsupport;

namespace
{
TEST(OpenHushValeTest, StartsTheProgramBesideClearwellAndNeverOneOfTheCurrentFolder)
{
    // Without a Hush Vale beside Clearwell, a search by bare name would reach the planted one.
    for (bool bBeside : {true, false}) {
        SCOPED_TRACE(bBeside ? "Hush Vale beside Clearwell" : "no Hush Vale beside Clearwell");
        SettingsFixture settings;
        ClearwellCopy copy;
        FileFixture current("current folder");
        std::string strRecorder = ToWindowsPath(HUSHVALE_RECORDER);
        std::string strBeside = copy.Folder() + "\\Hush Vale.exe";
        std::string strPlanted = current.Path("Hush Vale.exe");
        if (bBeside) {
            ASSERT_TRUE(CopyFileA(strRecorder.c_str(), strBeside.c_str(), FALSE));
        }
        ASSERT_TRUE(CopyFileA(strRecorder.c_str(), strPlanted.c_str(), FALSE));

        Clearwell app(copy.Exe(), current.Root());
        ASSERT_TRUE(app.Start());
        ASSERT_TRUE(ShowPage(app, PAGE_IEPLUGINS, IDC_OPEN_HUSHVALE));
        windriver::Click(app.Control(IDC_OPEN_HUSHVALE));

        if (bBeside) {
            // The recorder writes its command line and its current folder, a line each.
            std::string strLog;
            EXPECT_TRUE(windriver::WaitFor([&] {
                strLog = ReadFile(strBeside + ".log");
                return std::count(strLog.begin(), strLog.end(), '\n') == 2;
            }));
            EXPECT_EQ("/Clearwell\n" + current.Root() + "\n", strLog);
        }
        // Once the page has handled the click, whatever it started has been started; once those
        // programs have ended, their logs are written.
        ASSERT_TRUE(app.Settle());
        EXPECT_TRUE(app.WaitForStartedProgramsToEnd());
        EXPECT_FALSE(FileExists(strPlanted + ".log")) << "the planted program ran";
        EXPECT_TRUE(app.IsRunning());
        app.ClickCloseButton();
        EXPECT_EQ(0u, app.WaitForExit());
    }
}
}
