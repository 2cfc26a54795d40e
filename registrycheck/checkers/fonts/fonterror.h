#pragma once

#include "checkers/areaerror.h"

// A registered font whose file is missing.
class CFontError : public CAreaError
{
public:
    CFontError();
};
