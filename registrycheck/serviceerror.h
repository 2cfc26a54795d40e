#pragma once

#include "registryerror.h"

// A service or driver key whose image file is missing.
class CServiceError : public CRegistryError
{
public:
    CServiceError() = default;

    UINT GetArea() override;
    BOOL Fix() override;
    BOOL GetReason(CString& strReason) override;
    BOOL GetLocation(CString& strLocation) override;

    void SetName(const CString& strName) { m_strName = strName; }

private:
    CString m_strName;
};
