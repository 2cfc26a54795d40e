// One value of a Run key: a program that Windows starts when the user logs on.
#pragma once

#include "afx.h"

enum
{
    STARTUP_HIVE_LOCAL_MACHINE = 0,
    STARTUP_HIVE_CURRENT_USER = 1,
};

class CStartupEntry
{
public:
    CStartupEntry();
    ~CStartupEntry();

    // Starts the command as stored (environment references unexpanded); waits for nothing.
    // Returns WinExec's result.
    UINT Run();
    // Deletes the value from its own Run key through the backup manager; FALSE when it was not
    // deleted, and then no backup action is kept.
    BOOL Remove();

    int m_nHive;
    CString m_strName;
    CString m_strCommand;
};
