// Lists each subkey of the browser helper objects key, named by its CLSID.
#pragma once

#include "core/registryhandler.h"

class CIEPluginManager;

class CIEBhoHandler : public CRegistryHandler
{
public:
    explicit CIEBhoHandler(CIEPluginManager* pManager) : m_pManager(pManager) {}

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

private:
    CIEPluginManager* m_pManager;
};
