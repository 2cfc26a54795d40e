/*
 * An error record of the services area, described by one table of area, HKLM key and message
 * formats.
 */
#include "serviceerror.h"

#include "areakeys.h"
#include "areas.h"

namespace
{
const AREA_ERROR_INFO kInfo = {AREA_SERVICES, HKEY_LOCAL_MACHINE, SERVICES_KEY, FALSE,
                               "Service %s is invalid",
                               "HKLM\\" SERVICES_KEY "\\%s"};
}

CServiceError::CServiceError() : CAreaError(&kInfo)
{
}
