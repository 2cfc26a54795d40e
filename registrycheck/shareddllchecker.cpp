/*
 * The shared DLL area's check, called with the scan's error list.
 */
#include "shareddllchecker.h"

void CSharedDllChecker::Check(CErrorList* /*pErrors*/)
{
}
