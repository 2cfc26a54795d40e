// COM objects: four walks of HKEY_CLASSES_ROOT in this order: the classes under CLSID, the
// executable names under AppID, the top-level keys as ProgIDs, and the whole TypeLib tree.
#pragma once

class CErrorList;

class CComObjectChecker
{
public:
    // Appends a record to pErrors for every invalid entry of the area.
    void Check(CErrorList* pErrors);
};
