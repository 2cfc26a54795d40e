// Lists the REG_SZ and REG_EXPAND_SZ values of one Run key, their data read whole.
#pragma once

#include "core/registryhandler.h"

class CStartupManager;

class CStartupEntryHandler : public CRegistryHandler
{
public:
    explicit CStartupEntryHandler(CStartupManager* pManager) : m_pManager(pManager), m_nHive(0) {}

    // The hive of the entries made from now on.
    void SetHive(int nHive) { m_nHive = nHive; }

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

private:
    CStartupManager* m_pManager;
    int m_nHive;
};
