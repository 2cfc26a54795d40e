#pragma once

#include "badclsidlist.h"
#include "core/registryhandler.h"

class CErrorList;

// The top-level keys of HKEY_CLASSES_ROOT as ProgIDs, judged by the class their clsid key names.
class CProgidHandler : public CRegistryHandler
{
public:
    CProgidHandler(CErrorList* pErrors, CBadClsidList* plstBadClsid)
        : m_pErrors(pErrors), m_plstBadClsid(plstBadClsid)
    {
    }

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

    // The class is registered and was not reported by this check's CLSID walk.
    BOOL IsClsidValid(const CString& strClsid);

private:
    CErrorList* m_pErrors;
    CBadClsidList* m_plstBadClsid;
};
