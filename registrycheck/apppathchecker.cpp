/*
 * Defines the checker's Check method, which leaves the passed error list untouched.
 */
#include "apppathchecker.h"

void CAppPathChecker::Check(CErrorList* /*pErrors*/)
{
}
