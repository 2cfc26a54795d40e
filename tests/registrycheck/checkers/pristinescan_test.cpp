// What the checkers report in the prefix as Wine made it, with no fixture of ours: printed for a
// person to judge. Entries that a real system holds as valid should not be among them.
#include "checkerfixture.h"

#include <cstdio>

TEST(PristinePrefixTest, PrintsWhatEachAreaReports)
{
    const struct
    {
        UINT nArea;
        const char* pszName;
    } areas[] = {
        {AREA_APP_PATHS, "application paths"}, {AREA_COM_OBJECTS, "COM objects"},
        {AREA_FILE_ASSOC, "file associations"}, {AREA_SERVICES, "services and drivers"},
        {AREA_FONTS, "fonts"},                  {AREA_HELP_FILES, "help files"},
        {AREA_SHARED_DLLS, "shared DLLs"},      {AREA_STARTUP, "start-up programs"},
        {AREA_UNINSTALL, "uninstall entries"},
    };
    int nTotal = 0;
    for (const auto& area : areas) {
        std::vector<ScanRecord> records = ScanAreas(area.nArea);
        printf("%-22s %d\n", area.pszName, static_cast<int>(records.size()));
        for (const ScanRecord& record : records) {
            EXPECT_EQ(record.nArea, area.nArea);
            printf("    %s | %s\n", record.strLocation.c_str(), record.strReason.c_str());
        }
        nTotal += static_cast<int>(records.size());
    }
    printf("total %d\n", nTotal);
}
