#pragma once

#include "core/registryhandler.h"

class CErrorList;

class CServicesHandler : public CRegistryHandler
{
public:
    explicit CServicesHandler(CErrorList* pErrors) : m_pErrors(pErrors) {}

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

    // The program or driver that a service's image path names exists. Kernel-style prefixes
    // ("\??\", "\SystemRoot\") are rewritten first, on the copy.
    BOOL IsFileExist(CString strServiceCopy, DWORD dwType);

private:
    CErrorList* m_pErrors;
};
