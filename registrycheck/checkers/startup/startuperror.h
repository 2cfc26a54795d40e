#pragma once

#include "checkers/areaerror.h"

// The Run key of a start-up record.
enum
{
    STARTUP_HIVE_HKLM = 0,
    STARTUP_HIVE_HKCU = 1,
};

// A Run value whose program is missing.
class CStartupError : public CAreaError
{
public:
    CStartupError();

    // Also chooses the root that the location names and the repair deletes from.
    void SetHive(int nHive);

private:
    int m_nHive;
};
