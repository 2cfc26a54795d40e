// Lists each subkey of the uninstall key that holds a non-empty text "DisplayName" and
// "UninstallString", both read whole.
#pragma once

#include "core/registryhandler.h"

class CUninstallManager;

class CUninstallEntryHandler : public CRegistryHandler
{
public:
    explicit CUninstallEntryHandler(CUninstallManager* pManager) : m_pManager(pManager) {}

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

private:
    CUninstallManager* m_pManager;
};
