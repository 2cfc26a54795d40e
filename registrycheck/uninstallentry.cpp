/*
 * An Uninstall entry whose command is run by passing it to WinExec.
 */
#include "uninstallentry.h"

CUninstallEntry::CUninstallEntry() = default;

CUninstallEntry::~CUninstallEntry() = default;

UINT CUninstallEntry::Uninstall()
{
    return WinExec(m_strUninstallCommand, SW_SHOW);
}
