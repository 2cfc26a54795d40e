// The path helpers: the program path of regedit.exe that restores rely on comes from
// ExpandEnvString; every file test asks PathExists.
#include "filetests/pathhelpers.h"

#include "filefixture.h"
#include "filetests/existencememo.h"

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

TEST(PathHelpers, RelativeNamesAreAskedAnewWithinAScan)
{
    testsupport::FileFixture files("memo");
    files.File("with\\memo.txt");
    files.File("with\\sub\\memo.txt");
    std::string strWith = files.Path("with");
    std::string strWithout = files.Folder("without");
    // Below the root of the current drive: relative too, although it starts with a backslash.
    std::string strRootRelative = files.Path("with\\memo.txt").substr(2);
    // The root of another drive, where none of the names exists.
    const std::string strOtherDrive = "Z:\\";

    char szOld[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, szOld);
    CExistenceMemo Memo;
    struct RelativeCase
    {
        std::string strName;
        std::string strAbsent;  // a current folder where the name is not found
    };
    const RelativeCase cases[] = {
        {"memo.txt", strWithout},
        {".\\memo.txt", strWithout},
        {"sub\\memo.txt", strWithout},
        {strRootRelative, strOtherDrive},
    };
    for (const RelativeCase& c : cases) {
        ASSERT_TRUE(SetCurrentDirectoryA(strWith.c_str()));
        EXPECT_TRUE(PathExists(c.strName.c_str())) << c.strName;
        ASSERT_TRUE(SetCurrentDirectoryA(c.strAbsent.c_str()));
        EXPECT_FALSE(PathExists(c.strName.c_str())) << c.strName;
        ASSERT_TRUE(SetCurrentDirectoryA(strWith.c_str()));
        EXPECT_TRUE(PathExists(c.strName.c_str())) << c.strName;
    }
    SetCurrentDirectoryA(szOld);
}
