// The one backup service: every deletion of registry data in the program goes through it, so
// that it can be restored.
#pragma once

#include "afx.h"

class CBackupManager
{
public:
    // Back up, then delete root\strParentPath\strKeyName with its subtree; TRUE when deleted.
    BOOL DeleteKey(HKEY hRoot, const CString& strParentPath, const CString& strKeyName);
    // Back up, then delete one value (empty name: the default value); TRUE when deleted.
    BOOL DeleteValue(HKEY hRoot, const CString& strKeyPath, const CString& strValueName);
};

CBackupManager* GetBackupManager();
