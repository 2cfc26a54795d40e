/*
 * Hands each direct subkey of HKLM's Uninstall key to a CUninstallHandler, which records those
 * whose uninstall program is missing.
 */
#include "uninstallchecker.h"

#include "checkers/areakeys.h"
#include "core/registryenumerator.h"
#include "scan/registryscanner.h"
#include "uninstallhandler.h"

void CUninstallChecker::Check(CErrorList* pErrors)
{
    CUninstallHandler Handler(pErrors);
    CRegistryEnumerator Enumerator;
    Enumerator.SetRoot(HKEY_LOCAL_MACHINE);
    Enumerator.SetFlags(ENUM_KEYS);
    // Depth 0: subkeys are handed over but not descended into.
    Enumerator.SetDepth(0);
    Enumerator.SetPath(UNINSTALL_KEY);
    Enumerator.SetScanner(GetScanner());
    Enumerator.Enumerate(&Handler);
}
