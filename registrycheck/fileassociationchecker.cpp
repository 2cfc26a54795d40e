/*
 * Check leaves pErrors untouched, so this area reports no records.
 */
#include "fileassociationchecker.h"

void CFileAssociationChecker::Check(CErrorList* /*pErrors*/)
{
}
