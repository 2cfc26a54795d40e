// The deletion of one value (the empty name: the key's default value).
#pragma once

#include "backupaction.h"

class CBackupValueAction : public CBackupAction
{
public:
    CBackupValueAction();
    // Exports the value strValueName of hRoot\strParentPath at once.
    CBackupValueAction(HKEY hRoot, const CString& strParentPath, const CString& strValueName);

    BOOL Apply() override;
    int GetType() override;
};
