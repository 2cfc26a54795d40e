#pragma once

#include "core/registryhandler.h"

class CErrorList;

class CFontsHandler : public CRegistryHandler
{
public:
    explicit CFontsHandler(CErrorList* pErrors) : m_pErrors(pErrors) {}

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

    // The font file exists as named or in the system's Fonts folder.
    BOOL IsFileExist(const CString& strFont);

private:
    void Report(const CString& strValueName);

    CErrorList* m_pErrors;
};
