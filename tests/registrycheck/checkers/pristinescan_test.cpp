// What the checkers report in the prefix as Wine makes it, with no fixture of ours: exactly the
// entries that a fresh prefix holds broken, so that a check that begins to report valid entries
// of a clean system fails here.
#include "checkerfixture.h"

#include <shlwapi.h>

TEST(PristinePrefixTest, ReportsOnlyTheEntriesAFreshPrefixHoldsBroken)
{
    // Wine registers the font cache service of a framework that the prefix does not hold (no
    // Mono), and an "MS Serif" font whose file it does not ship.
    char szWindows[MAX_PATH] = "";
    ASSERT_GT(GetWindowsDirectoryA(szWindows, MAX_PATH), 0u);
    const std::string strWindows = szWindows;
    EXPECT_FALSE(PathFileExistsA(
        (strWindows + "\\Microsoft.Net\\Framework\\v3.0\\wpf\\presentationfontcache.exe").c_str()));
    EXPECT_FALSE(PathFileExistsA((strWindows + "\\Fonts\\serife.fon").c_str()));

    const struct
    {
        UINT nArea;
        std::vector<ScanRecord> expected;
    } areas[] = {
        {AREA_APP_PATHS, {}},
        {AREA_COM_OBJECTS, {}},
        {AREA_FILE_ASSOC, {}},
        {AREA_SERVICES,
         {{AREA_SERVICES, "Service FontCache3.0.0.0 is invalid",
           "HKLM\\SYSTEM\\CurrentControlSet\\Services\\FontCache3.0.0.0"}}},
        {AREA_FONTS,
         {{AREA_FONTS, "Font MS Serif is absent",
           "HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts (VALUE:MS Serif)"}}},
        {AREA_HELP_FILES, {}},
        {AREA_SHARED_DLLS, {}},
        {AREA_STARTUP, {}},
        {AREA_UNINSTALL, {}},
    };
    for (const auto& area : areas)
        EXPECT_EQ(ScanAreas(area.nArea), area.expected) << "area 0x" << std::hex << area.nArea;
}
