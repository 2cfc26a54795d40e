/*
 * The services area's check, called with the scan's error list.
 */
#include "serviceschecker.h"

void CServicesChecker::Check(CErrorList* /*pErrors*/)
{
}
