/*
 * The walk handler of the Uninstall area: subkeys arrive at OnKey, and records go to the list
 * given at construction.
 */
#pragma once

#include "core/registryhandler.h"

class CErrorList;

class CUninstallHandler : public CRegistryHandler
{
public:
    explicit CUninstallHandler(CErrorList* pErrors) : m_pErrors(pErrors) {}

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

    // The program that an uninstall command line starts exists.
    BOOL IsFileExist(const CString& strUninstall);

private:
    // Not owned here; each new record is handed to it with Add.
    CErrorList* m_pErrors;
};
