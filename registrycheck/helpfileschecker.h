#pragma once

class CErrorList;

class CHelpFilesChecker
{
public:
    // Appends a record to pErrors for every invalid entry of the area.
    void Check(CErrorList* pErrors);
};
