// Lists each value of the toolbar key, whose name is the toolbar's CLSID.
#pragma once

#include "core/registryhandler.h"

class CIEPluginManager;

class CIEToolbarHandler : public CRegistryHandler
{
public:
    explicit CIEToolbarHandler(CIEPluginManager* pManager) : m_pManager(pManager) {}

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

private:
    CIEPluginManager* m_pManager;
};
