// Start-up programs: the values of the Run keys of HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER, in
// that order, each a command line.
#pragma once

class CErrorList;

class CStartupChecker
{
public:
    // Appends a record to pErrors for every invalid entry of the area.
    void Check(CErrorList* pErrors);
};
