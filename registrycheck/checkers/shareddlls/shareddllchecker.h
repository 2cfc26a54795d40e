// Shared DLLs: the values of HKLM\...\SharedDLLs, each named after a DLL with its use count.
#pragma once

class CErrorList;

class CSharedDllChecker
{
public:
    // Appends a record to pErrors for every invalid entry of the area.
    void Check(CErrorList* pErrors);
};
