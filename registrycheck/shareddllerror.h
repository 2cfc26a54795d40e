#pragma once

#include "registryerror.h"

// A SharedDLLs value whose DLL is missing or whose count is not a REG_DWORD.
class CSharedDllError : public CRegistryError
{
public:
    CSharedDllError() = default;

    UINT GetArea() override;
    BOOL Fix() override;
    BOOL GetReason(CString& strReason) override;
    BOOL GetLocation(CString& strLocation) override;

    void SetName(const CString& strName) { m_strName = strName; }

private:
    CString m_strName;
};
