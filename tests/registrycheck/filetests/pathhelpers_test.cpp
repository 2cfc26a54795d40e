// The two path helpers that restores rely on: the program path of regedit.exe comes from
// ExpandEnvString.
#include "filetests/pathhelpers.h"

#include <gtest/gtest.h>

TEST(PathHelpers, ExpandEnvString)
{
    SetEnvironmentVariableA("CLEARWELL_TEST_VAR", "C:\\some folder");
    struct ExpandCase
    {
        std::string strText;
        std::string strExpanded;
    };
    const ExpandCase cases[] = {
        {"%SystemRoot%\\regedit.exe", "C:\\windows\\regedit.exe"},
        {"%systemroot%\\regedit.exe", "C:\\windows\\regedit.exe"},
        {"%CLEARWELL_TEST_VAR%\\x", "C:\\some folder\\x"},
        {"%CLEARWELL_NO_SUCH_VAR%", "%CLEARWELL_NO_SUCH_VAR%"},
        {"plain", "plain"},
        {"", ""},
        {std::string(259, 'a'), std::string(259, 'a')},
        // The result with its terminator must fit 260 characters.
        {std::string(260, 'a'), ""},
        {"%CLEARWELL_TEST_VAR%" + std::string(250, 'a'), ""},
    };
    for (const ExpandCase& test : cases)
        EXPECT_EQ(test.strExpanded, std::string(ExpandEnvString(test.strText.c_str())))
            << test.strText.substr(0, 40);
}

TEST(PathHelpers, FindFileInPath)
{
    EXPECT_TRUE(FindFileInPath("regedit.exe"));
    EXPECT_TRUE(FindFileInPath("REGEDIT.EXE"));
    EXPECT_FALSE(FindFileInPath("clearwell-no-such-file.exe"));

    char szOld[4096] = "";
    GetEnvironmentVariableA("PATH", szOld, sizeof(szOld));
    SetEnvironmentVariableA("PATH", "C:\\clearwell-missing;;C:\\windows\\system32\\");
    EXPECT_TRUE(FindFileInPath("kernel32.dll"));
    EXPECT_FALSE(FindFileInPath("regedit.exe"));
    SetEnvironmentVariableA("PATH", NULL);
    EXPECT_FALSE(FindFileInPath("kernel32.dll"));
    SetEnvironmentVariableA("PATH", szOld);
}
