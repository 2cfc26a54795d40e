/*
 * The startup area's check, called with the scan's error list.
 */
#include "startupchecker.h"

void CStartupChecker::Check(CErrorList* /*pErrors*/)
{
}
