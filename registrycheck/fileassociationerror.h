#pragma once

#include "registryerror.h"

// An extension key whose ProgID is not registered.
class CFileAssociationError : public CRegistryError
{
public:
    CFileAssociationError() = default;

    UINT GetArea() override;
    BOOL Fix() override;
    BOOL GetReason(CString& strReason) override;
    BOOL GetLocation(CString& strLocation) override;

    void SetName(const CString& strName) { m_strName = strName; }

private:
    CString m_strName;
};
