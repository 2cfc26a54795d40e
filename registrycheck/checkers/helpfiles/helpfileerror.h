#pragma once

#include "checkers/areaerror.h"

// A registered help file that is missing.
class CHelpFileError : public CAreaError
{
public:
    CHelpFileError();
};
