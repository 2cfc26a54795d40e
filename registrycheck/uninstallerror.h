#pragma once

#include "registryerror.h"

// An Uninstall subkey whose uninstall program is missing.
class CUninstallError : public CRegistryError
{
public:
    CUninstallError() = default;

    UINT GetArea() override;
    BOOL Fix() override;
    BOOL GetReason(CString& strReason) override;
    BOOL GetLocation(CString& strLocation) override;

    void SetName(const CString& strName) { m_strName = strName; }

private:
    CString m_strName;
};
