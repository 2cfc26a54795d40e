// Lists each subkey of the extensions key: its name from "ButtonText" or "MenuText", its file
// from "Exec" or the InprocServer32 of its "ClsidExtension", at worst "<Unknown>".
#pragma once

#include "core/registryhandler.h"

class CIEPluginManager;

class CIEExtensionHandler : public CRegistryHandler
{
public:
    explicit CIEExtensionHandler(CIEPluginManager* pManager) : m_pManager(pManager) {}

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

private:
    CIEPluginManager* m_pManager;
};
