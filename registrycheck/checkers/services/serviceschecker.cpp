/*
 * Walks the subkeys of the Services key of HKEY_LOCAL_MACHINE at depth 0, handing each to the
 * services handler, which tests its ImagePath value.
 */
#include "serviceschecker.h"

#include "checkers/areakeys.h"
#include "core/registryenumerator.h"
#include "scan/registryscanner.h"
#include "serviceshandler.h"

void CServicesChecker::Check(CErrorList* pErrors)
{
    CServicesHandler Handler(pErrors);
    CRegistryEnumerator Enumerator;
    Enumerator.SetRoot(HKEY_LOCAL_MACHINE);
    Enumerator.SetFlags(ENUM_KEYS);
    Enumerator.SetDepth(0);
    Enumerator.SetPath(SERVICES_KEY);
    Enumerator.SetScanner(GetScanner());
    Enumerator.Enumerate(&Handler);
}
