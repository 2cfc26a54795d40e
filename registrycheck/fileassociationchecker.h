#pragma once

class CErrorList;

class CFileAssociationChecker
{
public:
    // Appends a record to pErrors for every invalid entry of the area.
    void Check(CErrorList* pErrors);
};
