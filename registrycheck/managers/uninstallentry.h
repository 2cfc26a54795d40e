// One program of the uninstall list: a subkey with both a display name and an uninstall command.
#pragma once

#include "afx.h"

class CUninstallEntry
{
public:
    CUninstallEntry();
    ~CUninstallEntry();

    // Starts the uninstall command as stored; waits for nothing. Returns WinExec's result.
    UINT Uninstall();
    // Deletes the whole subkey through the backup manager; FALSE when it was not deleted, and
    // then no backup action is kept.
    BOOL Remove();

    CString m_strKey;
    CString m_strDisplayName;
    CString m_strUninstallCommand;
};
