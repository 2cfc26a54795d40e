/*
 * Describes service records: a subkey of the Services key, reported by its name and located as
 * that subkey.
 */
#include "serviceerror.h"

#include "checkers/areakeys.h"
#include "core/areas.h"

namespace
{
const AREA_ERROR_INFO kInfo = {AREA_SERVICES, HKEY_LOCAL_MACHINE, SERVICES_KEY, FALSE,
                               "Service %s is invalid",
                               "HKLM\\" SERVICES_KEY "\\%s"};
}

CServiceError::CServiceError() : CAreaError(&kInfo)
{
}
