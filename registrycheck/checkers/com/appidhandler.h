#pragma once

#include "core/registryhandler.h"

class CErrorList;

// The executable names under HKCR\AppID, judged by whether the AppID they name is registered.
class CAppidHandler : public CRegistryHandler
{
public:
    explicit CAppidHandler(CErrorList* pErrors) : m_pErrors(pErrors) {}

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

    // HKCR\AppId holds that AppID.
    BOOL IsAppIdExist(const CString& strAppId);

private:
    CErrorList* m_pErrors;
};
