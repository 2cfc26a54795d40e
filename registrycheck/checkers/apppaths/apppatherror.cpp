/*
 * The App Paths row: a missing program is reported and deleted as its whole key below
 * APP_PATHS_KEY, named in each %s.
 */
#include "apppatherror.h"

#include "checkers/areakeys.h"
#include "core/areas.h"

namespace
{
const AREA_ERROR_INFO kInfo = {AREA_APP_PATHS, HKEY_LOCAL_MACHINE, APP_PATHS_KEY, FALSE,
                               "Application %s not exist",
                               "HKLM\\" APP_PATHS_KEY "\\%s"};
}

CAppPathError::CAppPathError() : CAreaError(&kInfo)
{
}
