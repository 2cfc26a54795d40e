#pragma once

#include "core/registryhandler.h"

class CErrorList;

class CSharedDllHandler : public CRegistryHandler
{
public:
    explicit CSharedDllHandler(CErrorList* pErrors) : m_pErrors(pErrors) {}

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

    // The DLL that the value names exists, or the PATH finds it.
    BOOL IsFileExist(const CString& strPath);

private:
    void Report(const CString& strValueName);

    CErrorList* m_pErrors;
};
