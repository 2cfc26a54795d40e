#pragma once

#include "core/registryhandler.h"

class CErrorList;

class CAppPathHandler : public CRegistryHandler
{
public:
    explicit CAppPathHandler(CErrorList* pErrors) : m_pErrors(pErrors) {}

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

    // The path of an application-path entry, quotes around it removed, exists.
    BOOL IsFileExist(const CString& strPath);

private:
    CErrorList* m_pErrors;
};
