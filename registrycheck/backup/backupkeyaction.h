// The deletion of one key with everything below it.
#pragma once

#include "backupaction.h"

class CBackupKeyAction : public CBackupAction
{
public:
    CBackupKeyAction();
    // Exports hRoot\strParentPath\strKeyName with its subtree at once.
    CBackupKeyAction(HKEY hRoot, const CString& strParentPath, const CString& strKeyName);

    BOOL Apply() override;
    int GetType() override;

private:
    CString GetKeyPath() const;
};
