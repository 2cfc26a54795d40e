#pragma once

#include "checkers/areaerror.h"

// An extension key whose ProgID is not registered.
class CFileAssociationError : public CAreaError
{
public:
    CFileAssociationError();
};
