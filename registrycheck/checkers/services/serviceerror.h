#pragma once

#include "checkers/areaerror.h"

// A service or driver key whose image file is missing.
class CServiceError : public CAreaError
{
public:
    CServiceError();
};
