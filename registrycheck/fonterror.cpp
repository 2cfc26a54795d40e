/*
 * Ties the font error to its area, the HKLM fonts key, and its reason and location formats.
 */
#include "fonterror.h"

#include "areakeys.h"
#include "areas.h"

namespace
{
const AREA_ERROR_INFO kInfo = {AREA_FONTS, HKEY_LOCAL_MACHINE, FONTS_KEY, TRUE,
                               "Font %s is absent",
                               "HKLM\\" FONTS_KEY " (VALUE:%s)"};
}

CFontError::CFontError() : CAreaError(&kInfo)
{
}
