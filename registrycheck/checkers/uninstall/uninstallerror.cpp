/*
 * Gives every uninstall record the shared area description: its area bit, the HKLM Uninstall key,
 * and its message and location formats.
 */
#include "uninstallerror.h"

#include "checkers/areakeys.h"
#include "core/areas.h"

namespace
{
const AREA_ERROR_INFO kInfo = {AREA_UNINSTALL, HKEY_LOCAL_MACHINE, UNINSTALL_KEY, FALSE,
                               "Application %s already uninstalled",
                               "HKLM\\" UNINSTALL_KEY "\\%s"};
}

CUninstallError::CUninstallError() : CAreaError(&kInfo)
{
}
