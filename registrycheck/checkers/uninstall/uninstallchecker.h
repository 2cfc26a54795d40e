// Uninstall entries: HKLM\...\Uninstall, one subkey per program, judged by "UninstallString".
#pragma once

class CErrorList;

class CUninstallChecker
{
public:
    // Appends a record to pErrors for every invalid entry of the area.
    void Check(CErrorList* pErrors);
};
