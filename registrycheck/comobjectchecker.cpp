/*
 * The COM-objects check appends nothing: Check leaves pErrors unchanged.
 */
#include "comobjectchecker.h"

void CComObjectChecker::Check(CErrorList* /*pErrors*/)
{
}
