#pragma once

#include "checkers/areaerror.h"

// An Uninstall subkey whose uninstall program is missing.
class CUninstallError : public CAreaError
{
public:
    CUninstallError();
};
