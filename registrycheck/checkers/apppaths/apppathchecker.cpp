/*
 * Walks the subkeys of HKLM App Paths with the shared scanner, keys only, handing each to a
 * CAppPathHandler that appends the records to pErrors.
 */
#include "apppathchecker.h"

#include "apppathhandler.h"
#include "checkers/areakeys.h"
#include "core/registryenumerator.h"
#include "scan/registryscanner.h"

void CAppPathChecker::Check(CErrorList* pErrors)
{
    CAppPathHandler Handler(pErrors);
    CRegistryEnumerator Enumerator;
    Enumerator.SetRoot(HKEY_LOCAL_MACHINE);
    Enumerator.SetFlags(ENUM_KEYS);
    Enumerator.SetDepth(0);
    Enumerator.SetPath(APP_PATHS_KEY);
    Enumerator.SetScanner(GetScanner());
    Enumerator.Enumerate(&Handler);
}
