/*
 * Describes font records: a value of the Fonts key, reported by its value name and located as that
 * key with the value.
 */
#include "fonterror.h"

#include "checkers/areakeys.h"
#include "core/areas.h"

namespace
{
const AREA_ERROR_INFO kInfo = {AREA_FONTS, HKEY_LOCAL_MACHINE, FONTS_KEY, TRUE,
                               "Font %s is absent",
                               "HKLM\\" FONTS_KEY " (VALUE:%s)"};
}

CFontError::CFontError() : CAreaError(&kInfo)
{
}
