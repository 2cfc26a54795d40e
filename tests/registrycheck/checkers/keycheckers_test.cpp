// The application-path, uninstall, file-association and services checkers on fixtures under
// their real keys.
#include "checkerfixture.h"

#include "checkers/areakeys.h"

using namespace testsupport;

namespace
{
const HKEY HKLM = HKEY_LOCAL_MACHINE;
const HKEY HKCR = HKEY_CLASSES_ROOT;
// Fixture paths; the expected texts below spell the keys out.
const std::string kAppPaths = APP_PATHS_KEY "\\";
// The trailing backslash lets a subkey name be appended directly, as kAppPaths does.
const std::string kUninstall = UNINSTALL_KEY "\\";
const std::string kServices = SERVICES_KEY "\\";
}

// Only entries whose default value is a string naming a missing file are reported. Missing is b,
// and d, because a plain REG_SZ keeps %CWTEST_ROOT% unexpanded. The expanded c, the quoted h, a
// key without a default (e), a DWORD (f) and an over-long text (g) give nothing.
TEST_F(CheckerTest, AppPathsJudgeTheDefaultValue)
{
    // Taken before the fixture exists, so records from the machine's own entries cancel out.
    Baseline(AREA_APP_PATHS);
    RegFixture reg{
        Sz(HKLM, kAppPaths + "cwtest_a_valid.exe", "", Root() + "\\app.exe"),
        Sz(HKLM, kAppPaths + "cwtest_b_missing.exe", "", Root() + "\\gone.exe"),
        ExpandSz(HKLM, kAppPaths + "cwtest_c_expand.exe", "", "%CWTEST_ROOT%\\app.exe"),
        Sz(HKLM, kAppPaths + "cwtest_d_unexpanded.exe", "", "%CWTEST_ROOT%\\app.exe"),
        Sz(HKLM, kAppPaths + "cwtest_e_nodefault.exe", "Path", "C:\\gone"),
        Dword(HKLM, kAppPaths + "cwtest_f_dword.exe", "", 1),
        Sz(HKLM, kAppPaths + "cwtest_g_long.exe", "", TooLong()),
        Sz(HKLM, kAppPaths + "cwtest_h_quoted.exe", "", "\"" + Root() + "\\app.exe\""),
    };
    // Records name the root as HKLM and spell the full key out, whatever macro built the fixture
    // path.
    const std::string strLocation = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
    std::vector<ScanRecord> expected{
        {AREA_APP_PATHS, "Application cwtest_b_missing.exe not exist",
         strLocation + "cwtest_b_missing.exe"},
        {AREA_APP_PATHS, "Application cwtest_d_unexpanded.exe not exist",
         strLocation + "cwtest_d_unexpanded.exe"},
    };
    EXPECT_EQ(ScanAdded(AREA_APP_PATHS), expected);
}

// Only an UninstallString naming a missing program is reported: B (unquoted, with arguments) and E
// (REG_EXPAND_SZ expanding to gone.exe). No UninstallString (C), binary data (F) and a too-long
// text (G) give nothing. The reason uses the key name, not DisplayName.
TEST_F(CheckerTest, UninstallEntriesJudgeTheUninstallString)
{
    Baseline(AREA_UNINSTALL);
    RegFixture reg{
        Sz(HKLM, kUninstall + "CwTestA", "UninstallString", "\"" + Root() + "\\app.exe\" /x"),
        Sz(HKLM, kUninstall + "CwTestB", "UninstallString", Root() + "\\gone.exe /uninstall"),
        Sz(HKLM, kUninstall + "CwTestB", "DisplayName", "Gone"),
        Sz(HKLM, kUninstall + "CwTestC", "DisplayName", "Only a name"),
        ExpandSz(HKLM, kUninstall + "CwTestD", "UninstallString", "%CWTEST_ROOT%\\app.exe /u"),
        ExpandSz(HKLM, kUninstall + "CwTestE", "UninstallString", "%CWTEST_ROOT%\\gone.exe /u"),
        Binary(HKLM, kUninstall + "CwTestF", "UninstallString", "C:\\gone.exe"),
        Sz(HKLM, kUninstall + "CwTestG", "UninstallString", TooLong()),
    };
    const std::string strLocation =
        "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    std::vector<ScanRecord> expected{
        {AREA_UNINSTALL, "Application CwTestB already uninstalled", strLocation + "CwTestB"},
        {AREA_UNINSTALL, "Application CwTestE already uninstalled", strLocation + "CwTestE"},
    };
    EXPECT_EQ(ScanAdded(AREA_UNINSTALL), expected);
}

// Only .cwtestb is reported. The same missing ProgID under REG_EXPAND_SZ (.cwtestc) gives nothing.
// An empty name opens HKCR itself. A 270-character name gives nothing, and case does not matter. A
// key without a leading dot is not an extension, so its missing ProgID goes unjudged.
TEST_F(CheckerTest, FileAssociationsJudgeTheProgIdOfExtensionsOnly)
{
    Baseline(AREA_FILE_ASSOC);
    RegFixture reg{
        Key(HKCR, "CwTest.Good"),
        Sz(HKCR, ".cwtesta", "", "CwTest.Good"),
        Sz(HKCR, ".cwtestb", "", "CwTest.Missing"),
        ExpandSz(HKCR, ".cwtestc", "", "CwTest.Missing"),
        Sz(HKCR, ".cwtestd", "", ""),  // the empty path opens HKEY_CLASSES_ROOT itself
        Sz(HKCR, ".cwteste", "Content Type", "text/plain"),
        Sz(HKCR, ".cwtestf", "", std::string(270, 'p')),
        Sz(HKCR, ".CwTestG", "", "cwtest.good"),  // ProgIDs open whatever their case
        Sz(HKCR, "cwtestnodot", "", "CwTest.Missing"),
    };
    std::vector<ScanRecord> expected{
        {AREA_FILE_ASSOC, ".cwtestb extension associated with invalid application",
         "HKCR\\.cwtestb"},
    };
    EXPECT_EQ(ScanAdded(AREA_FILE_ASSOC), expected);
}

TEST_F(CheckerTest, ServicesJudgeTheImagePath)
{
    Baseline(AREA_SERVICES);
    // Start=4 (disabled): Wine would otherwise try to start them in every later process.
    RegFixture reg{
        Dword(HKLM, kServices + "CwTestSvcA", "Start", 4),
        ExpandSz(HKLM, kServices + "CwTestSvcA", "ImagePath", "%CWTEST_ROOT%\\app.exe"),
        Dword(HKLM, kServices + "CwTestSvcB", "Start", 4),
        ExpandSz(HKLM, kServices + "CwTestSvcB", "ImagePath", "\\??\\" + Root() + "\\gone.sys"),
        Dword(HKLM, kServices + "CwTestSvcC", "Start", 4),
        Dword(HKLM, kServices + "CwTestSvcD", "Start", 4),
        Sz(HKLM, kServices + "CwTestSvcD", "ImagePath", "%CWTEST_ROOT%\\app.exe"),
        Dword(HKLM, kServices + "CwTestSvcE", "Start", 4),
        Sz(HKLM, kServices + "CwTestSvcE", "ImagePath", "\\SystemRoot\\system32\\kernel32.dll"),
        Dword(HKLM, kServices + "CwTestSvcF", "Start", 4),
        MultiSz(HKLM, kServices + "CwTestSvcF", "ImagePath", {"C:\\gone.sys"}),
        Dword(HKLM, kServices + "CwTestSvcG", "Start", 4),
        Sz(HKLM, kServices + "CwTestSvcG", "ImagePath", "\\??\\" + Root() + "\\lib.dll"),
    };
    const std::string strLocation = "HKLM\\SYSTEM\\CurrentControlSet\\Services\\";
    std::vector<ScanRecord> expected{
        {AREA_SERVICES, "Service CwTestSvcB is invalid", strLocation + "CwTestSvcB"},
        {AREA_SERVICES, "Service CwTestSvcD is invalid", strLocation + "CwTestSvcD"},
    };
    EXPECT_EQ(ScanAdded(AREA_SERVICES), expected);
}

// The mask lists uninstall first and the fixture adds uninstall first, yet records follow the
// scan's own area order.
TEST_F(CheckerTest, RecordsOfSeveralAreasComeInScanOrder)
{
    UINT nAreas = AREA_UNINSTALL | AREA_APP_PATHS | AREA_FILE_ASSOC;
    Baseline(nAreas);
    RegFixture reg{
        Sz(HKLM, kUninstall + "CwTestOrder", "UninstallString", "C:\\gone.exe"),
        Sz(HKCR, ".cwtestorder", "", "CwTest.Missing"),
        Sz(HKLM, kAppPaths + "cwtest_order.exe", "", "C:\\gone.exe"),
    };
    // Only the areas are compared: the texts of each area are tested above.
    std::vector<UINT> areas;
    for (const ScanRecord& record : ScanAdded(nAreas))
        areas.push_back(record.nArea);
    EXPECT_EQ(areas, (std::vector<UINT>{AREA_APP_PATHS, AREA_FILE_ASSOC, AREA_UNINSTALL}));
}
