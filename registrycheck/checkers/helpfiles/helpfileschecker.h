// Help files: the values of HKLM\...\Windows\Help, each a help file named with its folder.
#pragma once

class CErrorList;

class CHelpFilesChecker
{
public:
    // Appends a record to pErrors for every invalid entry of the area.
    void Check(CErrorList* pErrors);
};
