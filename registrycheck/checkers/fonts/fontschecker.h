// Fonts: the values of HKLM\...\Windows NT\CurrentVersion\Fonts, each a font file.
#pragma once

class CErrorList;

class CFontsChecker
{
public:
    // Appends a record to pErrors for every invalid entry of the area.
    void Check(CErrorList* pErrors);
};
