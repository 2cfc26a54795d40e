/*
 * Walks the values of the Help key of HKEY_LOCAL_MACHINE at depth 0, handing each to the help
 * files handler, which joins folder and name and tests the file.
 */
#include "helpfileschecker.h"

#include "checkers/areakeys.h"
#include "helpfileshandler.h"
#include "core/registryenumerator.h"
#include "scan/registryscanner.h"

void CHelpFilesChecker::Check(CErrorList* pErrors)
{
    CHelpFilesHandler Handler(pErrors);
    CRegistryEnumerator Enumerator;
    Enumerator.SetRoot(HKEY_LOCAL_MACHINE);
    Enumerator.SetFlags(ENUM_VALUES);
    Enumerator.SetDepth(0);
    Enumerator.SetPath(HELP_FILES_KEY);
    Enumerator.SetScanner(GetScanner());
    Enumerator.Enumerate(&Handler);
}
