/*
 * A start-up program's record, run by passing its command to WinExec.
 */
#include "startupentry.h"

CStartupEntry::CStartupEntry() : m_nHive(STARTUP_HIVE_LOCAL_MACHINE)
{
}

CStartupEntry::~CStartupEntry() = default;

UINT CStartupEntry::Run()
{
    return WinExec(m_strCommand, SW_SHOW);
}
