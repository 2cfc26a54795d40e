#pragma once

#include "core/registryerror.h"

// What a COM record reports.
enum
{
    COM_KIND_CLSID = 0,
    COM_KIND_PROGID = 1,
    COM_KIND_TYPELIB = 2,
    COM_KIND_APPID = 3,
};

// A COM registration whose server, class or AppID is missing.
class CComObjectError : public CRegistryError
{
public:
    CComObjectError();

    UINT GetArea() override;
    BOOL Fix() override;
    BOOL GetReason(CString& strReason) override;
    BOOL GetLocation(CString& strLocation) override;
    BOOL GetTarget(CBackupTarget& target) override;

    void SetName(const CString& strName) { m_strName = strName; }
    void SetKind(int nKind) { m_nKind = nKind; }

private:
    CString m_strName;
    int m_nKind;
};
