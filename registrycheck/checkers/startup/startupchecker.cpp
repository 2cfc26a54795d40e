/*
 * Runs one value walk of the Run key in each hive, HKEY_LOCAL_MACHINE first and then
 * HKEY_CURRENT_USER, using one handler and one enumerator.
 */
#include "startupchecker.h"

#include "checkers/areakeys.h"
#include "core/registryenumerator.h"
#include "scan/registryscanner.h"
#include "startuperror.h"
#include "startuphandler.h"

void CStartupChecker::Check(CErrorList* pErrors)
{
    CStartupHandler Handler(pErrors);
    CRegistryEnumerator Enumerator;
    Enumerator.SetFlags(ENUM_VALUES);
    Enumerator.SetDepth(0);
    Enumerator.SetPath(RUN_KEY);
    Enumerator.SetScanner(GetScanner());

    // The handler's hive is set before each walk so that its records point to the hive being
    // walked. The root must change together with it.
    Handler.SetHive(STARTUP_HIVE_HKLM);
    Enumerator.SetRoot(HKEY_LOCAL_MACHINE);
    Enumerator.Enumerate(&Handler);

    Handler.SetHive(STARTUP_HIVE_HKCU);
    Enumerator.SetRoot(HKEY_CURRENT_USER);
    Enumerator.Enumerate(&Handler);
}
