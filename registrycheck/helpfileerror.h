/*
 * Declares the record for a missing help file; the caller sets the value's name before Fix,
 * GetReason or GetLocation use it.
 */
#pragma once

#include "registryerror.h"

// A registered help file that is missing.
class CHelpFileError : public CRegistryError
{
public:
    CHelpFileError() = default;

    UINT GetArea() override;
    BOOL Fix() override;
    BOOL GetReason(CString& strReason) override;
    BOOL GetLocation(CString& strLocation) override;

    void SetName(const CString& strName) { m_strName = strName; }

private:
    CString m_strName;
};
