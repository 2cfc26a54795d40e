/*
 * Walks the values of the SharedDLLs key of HKEY_LOCAL_MACHINE at depth 0, handing each to the
 * shared DLL handler, which tests the file that each value names.
 */
#include "shareddllchecker.h"

#include "checkers/areakeys.h"
#include "shareddllhandler.h"
#include "core/registryenumerator.h"
#include "scan/registryscanner.h"

void CSharedDllChecker::Check(CErrorList* pErrors)
{
    CSharedDllHandler Handler(pErrors);
    CRegistryEnumerator Enumerator;
    Enumerator.SetRoot(HKEY_LOCAL_MACHINE);
    Enumerator.SetFlags(ENUM_VALUES);
    Enumerator.SetDepth(0);
    Enumerator.SetPath(SHARED_DLLS_KEY);
    Enumerator.SetScanner(GetScanner());
    Enumerator.Enumerate(&Handler);
}
