// File associations: the extension keys at the top of HKEY_CLASSES_ROOT, judged by the ProgID
// that their default value names.
#pragma once

class CErrorList;

class CFileAssociationChecker
{
public:
    // Appends a record to pErrors for every invalid entry of the area.
    void Check(CErrorList* pErrors);
};
