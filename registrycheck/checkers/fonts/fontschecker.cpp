/*
 * Walks the values of the Fonts key of HKEY_LOCAL_MACHINE at depth 0, handing each to the fonts
 * handler, which tests the file it names.
 */
#include "fontschecker.h"

#include "checkers/areakeys.h"
#include "fontshandler.h"
#include "core/registryenumerator.h"
#include "scan/registryscanner.h"

void CFontsChecker::Check(CErrorList* pErrors)
{
    CFontsHandler Handler(pErrors);
    CRegistryEnumerator Enumerator;
    Enumerator.SetRoot(HKEY_LOCAL_MACHINE);
    Enumerator.SetFlags(ENUM_VALUES);
    Enumerator.SetDepth(0);
    Enumerator.SetPath(FONTS_KEY);
    Enumerator.SetScanner(GetScanner());
    Enumerator.Enumerate(&Handler);
}
