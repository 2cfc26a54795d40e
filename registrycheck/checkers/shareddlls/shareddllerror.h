#pragma once

#include "checkers/areaerror.h"

// A SharedDLLs value whose DLL is missing or whose count is not a REG_DWORD.
class CSharedDllError : public CAreaError
{
public:
    CSharedDllError();
};
