/*
 * Check adds nothing to pErrors: the fonts area reports no records.
 */
#include "fontschecker.h"

void CFontsChecker::Check(CErrorList* /*pErrors*/)
{
}
