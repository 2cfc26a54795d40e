/*
 * Describes help file records: a value of the Help key, reported by its name (the file name) and
 * located as the key with that value.
 */
#include "helpfileerror.h"

#include "checkers/areakeys.h"
#include "core/areas.h"

namespace
{
const AREA_ERROR_INFO kInfo = {AREA_HELP_FILES, HKEY_LOCAL_MACHINE, HELP_FILES_KEY, TRUE,
                               "File %s is absent",
                               "HKLM\\" HELP_FILES_KEY " (VALUE %s)"};
}

CHelpFileError::CHelpFileError() : CAreaError(&kInfo)
{
}
