/*
 * Check adds nothing to pErrors; the help files area reports none.
 */
#include "helpfileschecker.h"

void CHelpFilesChecker::Check(CErrorList* /*pErrors*/)
{
}
