#pragma once

class CErrorList;

class CStartupChecker
{
public:
    // Appends a record to pErrors for every invalid entry of the area.
    void Check(CErrorList* pErrors);
};
