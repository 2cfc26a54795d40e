// The shared-DLL, help-file, font and start-up checkers on fixtures under their real keys.
#include "checkerfixture.h"

#include "checkers/areakeys.h"
#include "filetests/pathhelpers.h"

using namespace testsupport;

namespace
{
const HKEY HKLM = HKEY_LOCAL_MACHINE;
const HKEY HKCU = HKEY_CURRENT_USER;
// Fixture paths; the expected texts below spell the keys out.
const std::string kSharedDlls = SHARED_DLLS_KEY;
const std::string kHelp = HELP_FILES_KEY;
const std::string kFonts = FONTS_KEY;
const std::string kRun = RUN_KEY;
}

TEST_F(CheckerTest, SharedDllsWantACountAndAFile)
{
    Baseline(AREA_SHARED_DLLS);
    files.File("bin\\onpath.dll");
    // PATH holds only the fixture's bin folder while the test runs, and that is where the bare
    // name must be found.
    EnvFixture path("PATH", files.Path("bin"));
    RegFixture reg{
        Dword(HKLM, kSharedDlls, Root() + "\\lib.dll", 1),
        Sz(HKLM, kSharedDlls, Root() + "\\app.exe", "1"),  // exists, but no count
        Binary(HKLM, kSharedDlls, Root() + "\\help.hlp", std::string("\1\0\0\0", 4)),
        Dword(HKLM, kSharedDlls, Root() + "\\gone.dll", 3),
        Dword(HKLM, kSharedDlls, "onpath.dll", 2),
    };
    const std::string strLocation =
        "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs (VALUE:";
    std::vector<ScanRecord> expected;
    // Expected in name order (app.exe, gone.dll, help.hlp), not in the order the fixture writes
    // them.
    for (const char* pszName : {"\\app.exe", "\\gone.dll", "\\help.hlp"}) {
        std::string strName = Root() + pszName;
        expected.push_back({AREA_SHARED_DLLS, "Shared dll " + strName + " not exists",
                            strLocation + strName + ")"});
    }
    EXPECT_EQ(ScanAdded(AREA_SHARED_DLLS), expected);
}

// Trailing backslashes on the folder (a) and an expanded variable (d) still find the file. A
// folder without the file (b), a DWORD (c) and an empty folder (f) are reported. A 293-character
// folder (e) is too long to test and is left out.
TEST_F(CheckerTest, HelpFilesJoinFolderAndName)
{
    Baseline(AREA_HELP_FILES);
    files.File("cwtest_a.hlp");
    files.File("cwtest_d.hlp");
    RegFixture reg{
        Sz(HKLM, kHelp, "cwtest_a.hlp", Root() + "\\\\"),
        Sz(HKLM, kHelp, "cwtest_b.hlp", Root()),
        Dword(HKLM, kHelp, "cwtest_c.hlp", 0),
        ExpandSz(HKLM, kHelp, "cwtest_d.hlp", "%CWTEST_ROOT%"),
        Sz(HKLM, kHelp, "cwtest_e.hlp", "C:\\" + std::string(290, 'h')),
        Sz(HKLM, kHelp, "cwtest_f.hlp", ""),
    };
    const std::string strLocation = "HKLM\\SOFTWARE\\Microsoft\\Windows\\Help (VALUE ";
    std::vector<ScanRecord> expected;
    for (const char* pszName : {"cwtest_b.hlp", "cwtest_c.hlp", "cwtest_f.hlp"})
        expected.push_back({AREA_HELP_FILES, std::string("File ") + pszName + " is absent",
                            strLocation + pszName + ")"});
    EXPECT_EQ(ScanAdded(AREA_HELP_FILES), expected);
}

TEST_F(CheckerTest, FontsLookInTheSystemFontFolder)
{
    Baseline(AREA_FONTS);
    std::string strFonts = ExpandEnvString("%SYSTEMROOT%\\Fonts").GetString();
    MakeFolders(strFonts);
    // The process id in the name keeps this file apart from one left by another run.
    std::string strBare = "cwtest" + std::to_string(GetCurrentProcessId()) + ".ttf";
    ASSERT_TRUE(WriteFile(strFonts + "\\" + strBare, ""));
    RegFixture reg{
        Sz(HKLM, kFonts, "CwTest A (TrueType)", Root() + "\\font.ttf"),
        Sz(HKLM, kFonts, "CwTest B (TrueType)", "cwtestgone.ttf"),
        Sz(HKLM, kFonts, "CwTest C (TrueType)", strBare),
        ExpandSz(HKLM, kFonts, "CwTest D (TrueType)", "%CWTEST_ROOT%\\font.ttf"),
        Sz(HKLM, kFonts, "CwTest E (TrueType)", "C:\\" + std::string(290, 'f')),
    };
    // Only B is expected. A bare name is looked for in the system font folder, where C exists and
    // B does not; A and D, full and expanded paths under the root, give nothing, and neither does
    // E, which is too long to test.
    std::vector<ScanRecord> actual = ScanAdded(AREA_FONTS);
    // Removed right after the scan and before any expectation, so the file does not stay in the
    // system font folder when the comparison fails.
    DeleteFileA((strFonts + "\\" + strBare).c_str());
    EXPECT_EQ(actual, (std::vector<ScanRecord>{
                          {AREA_FONTS, "Font CwTest B (TrueType) is absent",
                           "HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts "
                           "(VALUE:CwTest B (TrueType))"},
                      }));
}

// The same name under both roots gives two records, HKLM first. Quoted paths with arguments, and
// %CWTEST_ROOT% in a plain REG_SZ, are expanded and tested. DWORD, binary and multi-string values,
// and an over-long text, are skipped rather than reported.
TEST_F(CheckerTest, StartupProgramsOfBothRunKeys)
{
    Baseline(AREA_STARTUP);
    RegFixture reg{
        Sz(HKLM, kRun, "CwTestBoth", Root() + "\\gone.exe /tray"),
        Sz(HKCU, kRun, "CwTestBoth", Root() + "\\gone.exe /tray"),
        Sz(HKLM, kRun, "CwTestGood", "\"" + Root() + "\\app.exe\" /min"),
        Sz(HKCU, kRun, "CwTestExpanded", "\"%CWTEST_ROOT%\\app.exe\""),
        ExpandSz(HKCU, kRun, "CwTestGoneExpanded", "%CWTEST_ROOT%\\gone.exe"),
        Dword(HKLM, kRun, "CwTestDword", 1),
        Binary(HKLM, kRun, "CwTestBinary", "C:\\gone.exe"),
        MultiSz(HKCU, kRun, "CwTestMulti", {"C:\\gone.exe"}),
        Sz(HKCU, kRun, "CwTestLong", TooLong()),
    };
    const std::string strHklm = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run (VALUE:";
    const std::string strHkcu = "HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run (VALUE:";
    std::vector<ScanRecord> expected{
        {AREA_STARTUP, "Application CwTestBoth is not exist", strHklm + "CwTestBoth)"},
        {AREA_STARTUP, "Application CwTestBoth is not exist", strHkcu + "CwTestBoth)"},
        {AREA_STARTUP, "Application CwTestGoneExpanded is not exist",
         strHkcu + "CwTestGoneExpanded)"},
    };
    EXPECT_EQ(ScanAdded(AREA_STARTUP), expected);
}
