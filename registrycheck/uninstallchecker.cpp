/*
 * The uninstall area's check, called with the scan's error list.
 */
#include "uninstallchecker.h"

void CUninstallChecker::Check(CErrorList* /*pErrors*/)
{
}
