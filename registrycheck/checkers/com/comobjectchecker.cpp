/*
 * Runs the four COM walks of HKEY_CLASSES_ROOT with one enumerator. The bad-CLSID list is shared
 * by the CLSID and ProgID handlers, so the CLSID walk must finish before the ProgID walk starts.
 */
#include "comobjectchecker.h"

#include "appidhandler.h"
#include "clsidhandler.h"
#include "progidhandler.h"
#include "core/registryenumerator.h"
#include "scan/registryscanner.h"
#include "typelibhandler.h"

void CComObjectChecker::Check(CErrorList* pErrors)
{
    CRegistryEnumerator Enumerator;
    // The classes that the CLSID walk reports, so that the ProgIDs naming them go too.
    CBadClsidList lstBadClsid;
    CClsidHandler ClsidHandler(pErrors, &lstBadClsid);
    CAppidHandler AppidHandler(pErrors);
    CProgidHandler ProgidHandler(pErrors, &lstBadClsid);
    CTypelibHandler TypelibHandler(pErrors);

    // Depth 0 keeps each of the first three walks to the direct subkeys of its path. The empty
    // path later makes the root's own top-level keys the ProgID candidates.
    Enumerator.SetRoot(HKEY_CLASSES_ROOT);
    Enumerator.SetFlags(ENUM_KEYS);
    Enumerator.SetDepth(0);
    Enumerator.SetScanner(GetScanner());

    Enumerator.SetPath("CLSID");
    Enumerator.Enumerate(&ClsidHandler);
    Enumerator.SetPath("AppID");
    Enumerator.Enumerate(&AppidHandler);
    Enumerator.SetPath("");
    Enumerator.Enumerate(&ProgidHandler);

    // Only the TypeLib walk switches to values at unlimited depth, since its win32 keys lie
    // several levels down. It runs last, so the settings changed here do not reach the other
    // walks.
    Enumerator.SetPath("TypeLib");
    Enumerator.SetFlags(ENUM_VALUES);
    Enumerator.SetDepth(-1);
    Enumerator.Enumerate(&TypelibHandler);
}
