/*
 * Describes shared DLL records: a value of the SharedDLLs key, reported by its name (the DLL path)
 * and located as the key with that value.
 */
#include "shareddllerror.h"

#include "checkers/areakeys.h"
#include "core/areas.h"

namespace
{
const AREA_ERROR_INFO kInfo = {AREA_SHARED_DLLS, HKEY_LOCAL_MACHINE, SHARED_DLLS_KEY, TRUE,
                               "Shared dll %s not exists",
                               "HKLM\\" SHARED_DLLS_KEY " (VALUE:%s)"};
}

CSharedDllError::CSharedDllError() : CAreaError(&kInfo)
{
}
