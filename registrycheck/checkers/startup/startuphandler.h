#pragma once

#include "core/registryhandler.h"

class CErrorList;

class CStartupHandler : public CRegistryHandler
{
public:
    explicit CStartupHandler(CErrorList* pErrors) : m_pErrors(pErrors), m_nHive(0) {}

    // The Run key walked next: STARTUP_HIVE_HKLM or STARTUP_HIVE_HKCU.
    void SetHive(int nHive) { m_nHive = nHive; }

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

    // The program that a start-up command line starts exists.
    BOOL IsFileExist(const CString& strCommand);
    // The same test, seen as the program that starts the commands of the walked Run key sees
    // the files.
    BOOL IsStartedFileExist(const CString& strCommand);

private:
    CErrorList* m_pErrors;
    int m_nHive;
};
