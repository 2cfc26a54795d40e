#pragma once

#include "badclsidlist.h"
#include "core/registryhandler.h"

class CErrorList;

// The class registrations under HKCR\CLSID, judged by the server file of InprocServer32 or, when
// that key is absent, of LocalServer32.
class CClsidHandler : public CRegistryHandler
{
public:
    CClsidHandler(CErrorList* pErrors, CBadClsidList* plstBadClsid)
        : m_pErrors(pErrors), m_plstBadClsid(plstBadClsid)
    {
    }

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

    // The server that a class names exists; the text is expanded whatever its type.
    BOOL IsFileExist(const CString& strServer, DWORD dwType);

private:
    CErrorList* m_pErrors;
    CBadClsidList* m_plstBadClsid;
};
