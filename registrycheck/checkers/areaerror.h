// The record of an area whose entries are one key or one value each, named by a single name:
// everything but the name comes from the area's row.
#pragma once

#include "core/registryerror.h"

struct AREA_ERROR_INFO
{
    UINT nArea;
    HKEY hRoot;
    // The reported key's parent, or the reported value's key.
    const char* pszKeyPath;
    BOOL bValue;
    // Formats with the name as their one %s.
    const char* pszReason;
    const char* pszLocation;
};

class CAreaError : public CRegistryError
{
public:
    UINT GetArea() override;
    // Deletes the key or value through the backup manager, so that the repair can be restored.
    BOOL Fix() override;
    BOOL GetReason(CString& strReason) override;
    BOOL GetLocation(CString& strLocation) override;
    BOOL GetTarget(CBackupTarget& target) override;

    void SetName(const CString& strName) { m_strName = strName; }

protected:
    explicit CAreaError(const AREA_ERROR_INFO* pInfo) : m_pInfo(pInfo) {}
    void SetInfo(const AREA_ERROR_INFO* pInfo) { m_pInfo = pInfo; }

private:
    const AREA_ERROR_INFO* m_pInfo;
    CString m_strName;
};
