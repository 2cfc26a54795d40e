#pragma once

#include "registryerror.h"

// The Run key of a start-up record.
enum
{
    STARTUP_HIVE_HKLM = 0,
    STARTUP_HIVE_HKCU = 1,
};

// A Run value whose program is missing.
class CStartupError : public CRegistryError
{
public:
    CStartupError();

    UINT GetArea() override;
    BOOL Fix() override;
    BOOL GetReason(CString& strReason) override;
    BOOL GetLocation(CString& strLocation) override;

    void SetName(const CString& strName) { m_strName = strName; }
    void SetHive(int nHive) { m_nHive = nHive; }

private:
    CString m_strName;
    int m_nHive;
};
