// Application paths: HKLM\...\App Paths, one subkey per program, judged by its default value.
#pragma once

class CErrorList;

class CAppPathChecker
{
public:
    // Appends a record to pErrors for every invalid entry of the area.
    void Check(CErrorList* pErrors);
};
