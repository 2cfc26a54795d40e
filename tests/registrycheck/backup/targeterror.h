// A record of the tests' own whose repair is one given deletion, for repairs of many records.
#pragma once

#include "backup/backupmanager.h"
#include "core/areas.h"
#include "core/registryerror.h"

// A registry error that holds one CBackupTarget and repairs itself by deleting exactly that key or
// value, so a test knows in advance what each record's fix removes.
class CTargetError : public CRegistryError
{
public:
    explicit CTargetError(const CBackupTarget& target) : m_target(target) {}

    UINT GetArea() override { return AREA_STARTUP; }
    // bValue picks DeleteValue for a value or DeleteKey for a key, both given the root, parent
    // path and name; Fix returns that call's result.
    BOOL Fix() override
    {
        CBackupManager* pManager = GetBackupManager();
        return m_target.bValue
                   ? pManager->DeleteValue(m_target.hRoot, m_target.strParentPath, m_target.strName)
                   : pManager->DeleteKey(m_target.hRoot, m_target.strParentPath, m_target.strName);
    }
    // Reason is the target's name and location its parent path; neither can fail.
    BOOL GetReason(CString& strReason) override
    {
        strReason = m_target.strName;
        return TRUE;
    }
    BOOL GetLocation(CString& strLocation) override
    {
        strLocation = m_target.strParentPath;
        return TRUE;
    }
    BOOL GetTarget(CBackupTarget& target) override
    {
        target = m_target;
        return TRUE;
    }

private:
    CBackupTarget m_target;
};
