// What the checkers cannot test they do not report: a name or text that the ANSI calls read with
// "?" in place of characters outside the code page or cut at a NUL inside a name, and a text
// whose expansion does not fit the file tests. One plain invalid entry per area shows that the
// area ran.
#include "checkerfixture.h"

#include "checkers/areakeys.h"

#include "widevalues.h"

using namespace testsupport;

namespace
{
const HKEY HKLM = HKEY_LOCAL_MACHINE;
const HKEY HKCU = HKEY_CURRENT_USER;
const HKEY HKCR = HKEY_CLASSES_ROOT;
// These three end in a backslash, so entries append the subkey name directly; the value areas'
// keys below are used bare.
const std::string kAppPaths = APP_PATHS_KEY "\\";
const std::string kUninstall = UNINSTALL_KEY "\\";
const std::string kServices = SERVICES_KEY "\\";
const std::string kSharedDlls = SHARED_DLLS_KEY;
const std::string kHelp = HELP_FILES_KEY;
const std::string kFonts = FONTS_KEY;
const std::string kRun = RUN_KEY;

// A folder outside the code page: the ANSI reading holds "??" where it stands.
const std::wstring kFar = L"C:\\\u65e5\u672c";
// Within the 260-byte buffers, but not once %CWTEST_LONG% is expanded.
const std::string kLongExpansion = "%CWTEST_LONG%\\app.exe";

// The tail fills the last two of the final group's twelve digits, so it must be two characters:
// Guid("c1") ends in 0000000000c1.
std::string Guid(const std::string& strTail)
{
    return "{C0FFEE00-0000-0000-0000-0000000000" + strTail + "}";
}
}

TEST_F(CheckerTest, WhatCannotBeTestedIsNotReported)
{
    EnvFixture longVar("CWTEST_LONG", "C:\\" + std::string(250, 'l'));
    // Taken before any fixture entry is written, so the comparison at the end can leave out what
    // the prefix already reports.
    Baseline(AREA_ALL);
    const std::string strGone = Root() + "\\gone.exe";
    // Each area gets one entry that points at a missing file, the only kind expected below; the
    // rest are untestable. Keys made empty here get their wide values further down. The help
    // folder of 253 characters plus \cwtest_u_long.hlp makes 271 characters, the shared DLL name
    // is 277, and %CWTEST_LONG%\help\files expands to 264.
    RegFixture reg{
        Sz(HKLM, kAppPaths + "cwtest_u_gone.exe", "", strGone),
        Key(HKLM, kAppPaths + "cwtest_u_far.exe"),
        ExpandSz(HKLM, kAppPaths + "cwtest_u_long.exe", "", kLongExpansion),

        Sz(HKCR, "CLSID\\" + Guid("c1") + "\\InprocServer32", "", strGone),
        Key(HKCR, "CLSID\\" + Guid("c2") + "\\InprocServer32"),
        Sz(HKCR, "CLSID\\" + Guid("c3") + "\\LocalServer32", "", kLongExpansion + " -x"),
        Key(HKCR, "AppID\\cwtest_u_far.exe"),
        Key(HKCR, "CwTest.UFar\\CLSID"),
        Key(HKCR, "TypeLib\\" + Guid("c4") + "\\1.0\\0\\win32"),
        ExpandSz(HKCR, "TypeLib\\" + Guid("c5") + "\\1.0\\0\\win32", "", kLongExpansion),

        Sz(HKCR, ".cwtestugone", "", "CwTest.UMissing"),
        Key(HKCR, ".cwtestufar"),

        Dword(HKLM, kServices + "CwTestUSvcGone", "Start", 4),
        Sz(HKLM, kServices + "CwTestUSvcGone", "ImagePath", strGone),
        Dword(HKLM, kServices + "CwTestUSvcFar", "Start", 4),
        Dword(HKLM, kServices + "CwTestUSvcLong", "Start", 4),
        ExpandSz(HKLM, kServices + "CwTestUSvcLong", "ImagePath", kLongExpansion),

        Sz(HKLM, kFonts, "CwTest U Gone (TrueType)", "cwtestugone.ttf"),
        ExpandSz(HKLM, kFonts, "CwTest U Long (TrueType)", kLongExpansion),

        Sz(HKLM, kHelp, "cwtest_u_gone.hlp", Root()),
        Sz(HKLM, kHelp, "cwtest_u_long.hlp", "C:\\" + std::string(250, 'h')),
        ExpandSz(HKLM, kHelp, "cwtest_u_expand.hlp", "%CWTEST_LONG%\\help\\files"),

        Dword(HKLM, kSharedDlls, Root() + "\\gone.dll", 1),
        Dword(HKLM, kSharedDlls, "C:\\" + std::string(270, 's') + ".dll", 1),

        Sz(HKLM, kRun, "CwTestUHidden", strGone),
        ExpandSz(HKCU, kRun, "CwTestULong", kLongExpansion + " /tray"),

        Sz(HKLM, kUninstall + "CwTestUGone", "UninstallString", strGone),
        Key(HKLM, kUninstall + "CwTestUFar"),
        ExpandSz(HKLM, kUninstall + "CwTestULong", "UninstallString", kLongExpansion + " /x"),
    };
    // Written through the wide calls, so names and texts can hold characters that the ANSI reading
    // turns into "?".
    WideValueFixture wide;
    wide.Text(HKLM, kAppPaths + "cwtest_u_far.exe", L"", kFar + L"\\app.exe");
    wide.Text(HKCR, "CLSID\\" + Guid("c2") + "\\InprocServer32", L"", kFar + L"\\lib.dll");
    wide.Text(HKCR, "AppID\\cwtest_u_far.exe", L"AppID", L"{\u65e5}");
    wide.Text(HKCR, "CwTest.UFar\\CLSID", L"", L"{\u65e5}");
    wide.Text(HKCR, "TypeLib\\" + Guid("c4") + "\\1.0\\0\\win32", L"", kFar + L"\\lib.tlb");
    wide.Text(HKCR, ".cwtestufar", L"", L"CwTest.\u65e5");
    wide.Text(HKLM, kServices + "CwTestUSvcFar", L"ImagePath", kFar + L"\\svc.sys",
              REG_EXPAND_SZ);
    wide.Text(HKLM, kFonts, L"CwTest U Far (TrueType)", kFar + L"\\font.ttf");
    // The file is missing, yet this value must not be reported, since the ANSI reading of its name
    // holds "?".
    wide.Text(HKLM, kFonts, L"CwTest U \u65e5 (TrueType)", L"cwtestugone.ttf");
    wide.Text(HKLM, kHelp, L"cwtest_u_far.hlp", kFar);
    wide.Text(HKLM, kHelp, L"cwtest_u_\u65e5.hlp", L"C:\\");
    // Two shared-DLL names outside the code page, one with a DWORD count and one with a string;
    // neither is reported, whatever its type.
    wide.Value(HKLM, kSharedDlls, kFar + L"\\lib.dll", REG_DWORD, std::string("\1\0\0\0", 4));
    wide.Value(HKLM, kSharedDlls, kFar + L"\\any.dll", REG_SZ, WideBytes(L"1"));
    wide.Text(HKLM, kRun, L"CwTestUFar", L"\"" + kFar + L"\\app.exe\" /tray");
    // Read, run and deleted as CwTestUHidden: only that value is reported.
    wide.Text(HKLM, kRun, std::wstring(L"CwTestUHidden\0x", 15), L"C:\\gone.exe");
    wide.Text(HKLM, kUninstall + "CwTestUFar", L"UninstallString", kFar + L"\\unins.exe");

    const std::string strRun = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run (VALUE:";
    // One record per area, in the area order the scan reports, each from that area's plain invalid
    // entry.
    std::vector<ScanRecord> expected{
        {AREA_APP_PATHS, "Application cwtest_u_gone.exe not exist",
         "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\cwtest_u_gone.exe"},
        {AREA_COM_OBJECTS, "CLSID " + Guid("c1") + " is invalid", "HKCR\\CLSID\\" + Guid("c1")},
        {AREA_FILE_ASSOC, ".cwtestugone extension associated with invalid application",
         "HKCR\\.cwtestugone"},
        {AREA_SERVICES, "Service CwTestUSvcGone is invalid",
         "HKLM\\SYSTEM\\CurrentControlSet\\Services\\CwTestUSvcGone"},
        {AREA_FONTS, "Font CwTest U Gone (TrueType) is absent",
         "HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts "
         "(VALUE:CwTest U Gone (TrueType))"},
        {AREA_HELP_FILES, "File cwtest_u_gone.hlp is absent",
         "HKLM\\SOFTWARE\\Microsoft\\Windows\\Help (VALUE cwtest_u_gone.hlp)"},
        {AREA_SHARED_DLLS, "Shared dll " + Root() + "\\gone.dll not exists",
         "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs (VALUE:" + Root() +
             "\\gone.dll)"},
        {AREA_STARTUP, "Application CwTestUHidden is not exist", strRun + "CwTestUHidden)"},
        {AREA_UNINSTALL, "Application CwTestUGone already uninstalled",
         "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\CwTestUGone"},
    };
    EXPECT_EQ(ScanAdded(AREA_ALL), expected);
}
