// The nine areas of a scan: one bit per area and checker.
#pragma once

#include <windows.h>

enum : UINT
{
    AREA_APP_PATHS = 0x001,
    AREA_SHARED_DLLS = 0x002,
    AREA_HELP_FILES = 0x004,
    AREA_UNINSTALL = 0x008,
    AREA_FILE_ASSOC = 0x010,
    AREA_SERVICES = 0x020,
    AREA_COM_OBJECTS = 0x040,
    AREA_STARTUP = 0x080,
    AREA_FONTS = 0x100,
    AREA_ALL = 0x1FF,
};

// The order in which a scan runs the areas, whatever the order of their bits.
const UINT g_nScanOrder[] = {
    AREA_APP_PATHS, AREA_COM_OBJECTS, AREA_FILE_ASSOC, AREA_SERVICES,    AREA_FONTS,
    AREA_HELP_FILES, AREA_SHARED_DLLS, AREA_STARTUP,   AREA_UNINSTALL,
};
const int AREA_COUNT = sizeof(g_nScanOrder) / sizeof(g_nScanOrder[0]);
