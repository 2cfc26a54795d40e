#pragma once

#include "checkers/areaerror.h"

// An App Paths subkey whose program is missing.
class CAppPathError : public CAreaError
{
public:
    CAppPathError();
};
