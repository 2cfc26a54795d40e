// A 32-bit scan on 64-bit Windows, as stand-ins for the WOW64 calls show it: the entries of the
// keys that both views share and that name the system's own files (the services, the user's Run
// key) are tested with the file-system redirection off, each on the helper thread that tests it
// and turned back on there; no other area's entry is. What the scan reports stays the same.
#include "checkerfixture.h"

#include "checkers/areakeys.h"

#include "../filetests/fakewow64.h"

using namespace testsupport;

namespace
{
const HKEY HKLM = HKEY_LOCAL_MACHINE;
const HKEY HKCU = HKEY_CURRENT_USER;
const std::string kServices = SERVICES_KEY "\\";
const UINT kAllAreas = AREA_APP_PATHS | AREA_COM_OBJECTS | AREA_FILE_ASSOC | AREA_SERVICES |
                       AREA_FONTS | AREA_HELP_FILES | AREA_SHARED_DLLS | AREA_STARTUP |
                       AREA_UNINSTALL;

// The services whose image path the services test judges: an ImagePath of a string type that
// fits the test's buffer.
size_t TestedServices()
{
    HKEY hServices = NULL;
    if (RegOpenKeyExA(HKLM, SERVICES_KEY, 0, KEY_READ, &hServices) != ERROR_SUCCESS)
        return 0;
    size_t nTested = 0;
    char szName[256];
    for (DWORD dwIndex = 0;; ++dwIndex) {
        DWORD cchName = sizeof(szName);
        if (RegEnumKeyExA(hServices, dwIndex, szName, &cchName, NULL, NULL, NULL, NULL) !=
            ERROR_SUCCESS)
            break;
        HKEY hService = NULL;
        if (RegOpenKeyExA(hServices, szName, 0, KEY_READ, &hService) != ERROR_SUCCESS)
            continue;
        char szData[MAX_PATH];
        DWORD dwType = 0, cbData = sizeof(szData);
        if (RegQueryValueExA(hService, "ImagePath", NULL, &dwType,
                             reinterpret_cast<BYTE*>(szData), &cbData) == ERROR_SUCCESS &&
            (dwType == REG_SZ || dwType == REG_EXPAND_SZ))
            ++nTested;
        RegCloseKey(hService);
    }
    RegCloseKey(hServices);
    return nTested;
}

size_t TurnsOff(const FakeWow64& wow64)
{
    size_t nOff = 0;
    for (const FakeWow64::Turn& turn : wow64.Turns())
        nOff += turn.bOff ? 1 : 0;
    return nOff;
}
}

TEST_F(CheckerTest, UnderWow64TheSharedKeysNamingNativeFilesAreTestedInTheNativeView)
{
    // Start=4 (disabled): Wine would otherwise try to start them in every later process.
    RegFixture reg{
        Dword(HKLM, kServices + "CwWowSvcA", "Start", 4),
        ExpandSz(HKLM, kServices + "CwWowSvcA", "ImagePath", "%CWTEST_ROOT%\\app.exe"),
        Dword(HKLM, kServices + "CwWowSvcB", "Start", 4),
        ExpandSz(HKLM, kServices + "CwWowSvcB", "ImagePath",
                 "\\SystemRoot\\System32\\drivers\\cwwowgone.sys"),
        Sz(HKCU, RUN_KEY, "CwWowUserA", "\"" + Root() + "\\app.exe\" /tray"),
        Sz(HKCU, RUN_KEY, "CwWowUserB", Root() + "\\gone.exe"),
        Dword(HKCU, RUN_KEY, "CwWowUserC", 1),  // never tested
        Sz(HKLM, RUN_KEY, "CwWowMachine", Root() + "\\gone.exe"),
        Sz(HKLM, APP_PATHS_KEY "\\cwwowgone.exe", "", Root() + "\\gone.exe"),
    };
    const size_t nServices = TestedServices();
    ASSERT_GE(nServices, 2u);
    const size_t nUserRun = 2;

    const std::vector<ScanRecord> plain = ScanAreas(kAllAreas);
    {
        FakeWow64 wow64(true);
        EXPECT_EQ(ScanAreas(kAllAreas), plain);
        EXPECT_EQ(TurnsOff(wow64), nServices + nUserRun);
        EXPECT_TRUE(wow64.UnpairedThreads().empty());
    }

    const struct
    {
        UINT nArea;
        size_t nTurnsOff;
    } areas[] = {
        {AREA_APP_PATHS, 0},   {AREA_COM_OBJECTS, 0}, {AREA_FILE_ASSOC, 0},
        {AREA_SERVICES, nServices}, {AREA_FONTS, 0},  {AREA_HELP_FILES, 0},
        {AREA_SHARED_DLLS, 0}, {AREA_STARTUP, nUserRun}, {AREA_UNINSTALL, 0},
    };
    for (const auto& area : areas) {
        FakeWow64 wow64(true);
        ScanAreas(area.nArea);
        EXPECT_EQ(TurnsOff(wow64), area.nTurnsOff) << "area 0x" << std::hex << area.nArea;
        EXPECT_TRUE(wow64.UnpairedThreads().empty()) << "area 0x" << std::hex << area.nArea;
    }
}
