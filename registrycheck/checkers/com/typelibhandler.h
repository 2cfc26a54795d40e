#pragma once

#include "core/registryhandler.h"

class CErrorList;

// The whole tree under HKCR\TypeLib, judged by the default values of its win32 keys.
class CTypelibHandler : public CRegistryHandler
{
public:
    explicit CTypelibHandler(CErrorList* pErrors) : m_pErrors(pErrors) {}

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

    // The type library's file exists (it may be followed by a backslash and a resource number);
    // the text is expanded whatever its type.
    BOOL IsFileExist(const CString& strTypeLib, DWORD dwType);

private:
    CErrorList* m_pErrors;
};
