#pragma once

#include "areaerror.h"

// An Uninstall subkey whose uninstall program is missing.
class CUninstallError : public CAreaError
{
public:
    CUninstallError();
};
