#pragma once

#include "registryerror.h"

// An App Paths subkey whose program is missing.
class CAppPathError : public CRegistryError
{
public:
    CAppPathError() = default;

    UINT GetArea() override;
    BOOL Fix() override;
    BOOL GetReason(CString& strReason) override;
    BOOL GetLocation(CString& strLocation) override;

    void SetName(const CString& strName) { m_strName = strName; }

private:
    CString m_strName;
};
