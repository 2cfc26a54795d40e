// The services test of a 32-bit scan on 64-bit Windows looks for image files with the
// file-system redirection off, turns it back on on every way out of the test, and keeps what it
// finds apart from what the process's other lookups find. Not under WOW64 nothing changes.
#include "checkers/services/serviceshandler.h"
#include "filetests/existencememo.h"
#include "filetests/pathhelpers.h"

#include "fakewow64.h"
#include "filefixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::EnvFixture;
using testsupport::FileFixture;

namespace
{
class NativeViewTest : public ::testing::Test
{
protected:
    NativeViewTest() : files("native view"), path("PATH", files.Path("bin"))
    {
        files.File("app.exe");
        files.File("Program Files\\My App\\run.exe");
        files.File("bin\\tool.exe");
    }

    // "{root}" stands for the fixture's folder.
    std::string Expand(const std::string& strPattern) const
    {
        std::string strText = strPattern;
        for (size_t nPos; (nPos = strText.find("{root}")) != std::string::npos;)
            strText.replace(nPos, 6, files.Root());
        return strText;
    }

    // One image path for each way out of the test: at once when empty, at each kind of hit, and
    // after the last step. strAsked is an absolute path that the test asks on its way (empty:
    // none), with the answer it gets.
    struct Case
    {
        const char* pszImagePath;
        DWORD dwType;
        bool bPresent;
        const char* pszAsked;
        bool bAskedExists;
    };
    const std::vector<Case> cases = {
        {"", REG_EXPAND_SZ, false, "", false},
        {"   ", REG_SZ, false, "", false},
        {"\\??\\{root}\\app.exe", REG_SZ, true, "{root}\\app.exe", true},
        {"\"{root}\\app\" -service", REG_SZ, true, "{root}\\app.exe", true},
        {"tool", REG_SZ, true, "{root}\\bin\\tool.exe", true},
        {"{root}\\Program Files\\My App\\run.exe -k netsvcs", REG_SZ, true,
         "{root}\\Program Files\\My App\\run.exe", true},
        {"{root}\\drivers\\gone.sys", REG_EXPAND_SZ, false, "{root}\\drivers\\gone.sys", false},
    };

    BOOL Test(const Case& c)
    {
        CServicesHandler handler(nullptr);
        return handler.IsFileExist(Expand(c.pszImagePath).c_str(), c.dwType);
    }

    // Where the memo holds the asked path's answer: "native", "process", "both" or "none".
    std::string Remembered(const CExistenceMemo& memo, const Case& c)
    {
        CString strAsked = Expand(c.pszAsked).c_str();
        BOOL bNative = FALSE, bProcess = FALSE;
        bool bInNative = memo.Find(strAsked, TRUE, &bNative) != FALSE;
        bool bInProcess = memo.Find(strAsked, FALSE, &bProcess) != FALSE;
        if (bInNative) {
            EXPECT_EQ(bNative != FALSE, c.bAskedExists) << strAsked.GetString();
        }
        if (bInProcess) {
            EXPECT_EQ(bProcess != FALSE, c.bAskedExists) << strAsked.GetString();
        }
        return bInNative ? (bInProcess ? "both" : "native") : (bInProcess ? "process" : "none");
    }

    FileFixture files;
    EnvFixture path;
};
}

TEST_F(NativeViewTest, UnderWow64EveryImagePathIsLookedForWithTheRedirectionOff)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(Expand(c.pszImagePath));
        FakeWow64 wow64(true);
        CExistenceMemo memo;
        EXPECT_EQ(Test(c) != FALSE, c.bPresent);
        EXPECT_GE(wow64.TimesAsked(), 1);
        // Turned off once and back on with its own value, on this thread, whatever way it left.
        std::vector<FakeWow64::Turn> turns = wow64.Turns();
        ASSERT_EQ(turns.size(), 2u);
        EXPECT_TRUE(turns[0].bOff);
        EXPECT_FALSE(turns[1].bOff);
        EXPECT_EQ(turns[0].dwThread, GetCurrentThreadId());
        EXPECT_TRUE(wow64.UnpairedThreads().empty());
        if (*c.pszAsked) {
            EXPECT_EQ(Remembered(memo, c), "native");
        }
    }
}

TEST_F(NativeViewTest, NotUnderWow64NothingIsTurnedAndTheProcessViewAnswers)
{
    struct Setting
    {
        const char* pszWhat;
        bool bFake;
        bool bWow64;
        bool bDisableSucceeds;
    };
    const Setting settings[] = {
        {"the system's calls", false, false, false},
        {"a process that is not under WOW64", true, false, true},
        {"a redirection that cannot be turned off", true, true, false},
    };
    for (const Setting& setting : settings) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(setting.pszWhat) + ": " + Expand(c.pszImagePath));
            std::unique_ptr<FakeWow64> pWow64;
            if (setting.bFake)
                pWow64.reset(new FakeWow64(setting.bWow64, setting.bDisableSucceeds));
            CExistenceMemo memo;
            EXPECT_EQ(Test(c) != FALSE, c.bPresent);
            if (pWow64) {
                EXPECT_GE(pWow64->TimesAsked(), 1);
                EXPECT_TRUE(pWow64->Turns().empty());
            }
            if (*c.pszAsked) {
                EXPECT_EQ(Remembered(memo, c), "process");
            }
        }
    }
}

TEST_F(NativeViewTest, TheTwoViewsAnswerApartInOneScan)
{
    // The native view found the file; once it is gone, a lookup of the process's view asks the
    // file system, while the native view keeps its answer for the rest of the scan.
    const std::string strFile = files.File("drivers\\both.sys");
    const CString strImagePath = strFile.c_str();
    FakeWow64 wow64(true);
    CExistenceMemo memo;
    CServicesHandler handler(nullptr);
    EXPECT_TRUE(handler.IsFileExist(strImagePath, REG_SZ));
    ASSERT_TRUE(DeleteFileA(strFile.c_str()));
    EXPECT_FALSE(PathExists(strImagePath));
    EXPECT_TRUE(handler.IsFileExist(strImagePath, REG_SZ));
    EXPECT_FALSE(PathExists(strImagePath));
    EXPECT_TRUE(wow64.UnpairedThreads().empty());
    EXPECT_EQ(wow64.Turns().size(), 4u);
}
