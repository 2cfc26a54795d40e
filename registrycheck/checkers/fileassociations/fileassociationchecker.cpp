/*
 * Walks the top-level keys of HKEY_CLASSES_ROOT once at depth 0, handing each to the file
 * association handler, which keeps only names starting with a dot.
 */
#include "fileassociationchecker.h"

#include "fileassociationhandler.h"
#include "core/registryenumerator.h"
#include "scan/registryscanner.h"

void CFileAssociationChecker::Check(CErrorList* pErrors)
{
    CFileAssociationHandler Handler(pErrors);
    CRegistryEnumerator Enumerator;
    Enumerator.SetRoot(HKEY_CLASSES_ROOT);
    Enumerator.SetFlags(ENUM_KEYS);
    Enumerator.SetDepth(0);
    Enumerator.SetPath("");
    Enumerator.SetScanner(GetScanner());
    Enumerator.Enumerate(&Handler);
}
