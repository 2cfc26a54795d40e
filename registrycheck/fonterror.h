/*
 * Declares the record for a registered font whose file is missing; SetName stores the name the
 * record keeps.
 */
#pragma once

#include "registryerror.h"

// A registered font whose file is missing.
class CFontError : public CRegistryError
{
public:
    CFontError() = default;

    UINT GetArea() override;
    BOOL Fix() override;
    BOOL GetReason(CString& strReason) override;
    BOOL GetLocation(CString& strLocation) override;

    void SetName(const CString& strName) { m_strName = strName; }

private:
    CString m_strName;
};
