/*
 * Describes start-up records by hive. The info table holds one entry per hive, indexed by the
 * STARTUP_HIVE_ value, so its order must follow those numbers.
 */
#include "startuperror.h"

#include "checkers/areakeys.h"
#include "core/areas.h"

namespace
{
// By hive: HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER.
const AREA_ERROR_INFO kInfo[] = {
    {AREA_STARTUP, HKEY_LOCAL_MACHINE, RUN_KEY, TRUE, "Application %s is not exist",
     "HKLM\\" RUN_KEY " (VALUE:%s)"},
    {AREA_STARTUP, HKEY_CURRENT_USER, RUN_KEY, TRUE, "Application %s is not exist",
     "HKCU\\" RUN_KEY " (VALUE:%s)"},
};
}

// A new record points to HKEY_LOCAL_MACHINE until SetHive says otherwise.
CStartupError::CStartupError() : CAreaError(&kInfo[STARTUP_HIVE_HKLM]), m_nHive(STARTUP_HIVE_HKLM)
{
}

void CStartupError::SetHive(int nHive)
{
    ASSERT(nHive == STARTUP_HIVE_HKLM || nHive == STARTUP_HIVE_HKCU);
    // Any value other than the HKCU one maps to HKLM, so the table is never indexed out of range.
    m_nHive = nHive == STARTUP_HIVE_HKCU ? STARTUP_HIVE_HKCU : STARTUP_HIVE_HKLM;
    SetInfo(&kInfo[m_nHive]);
}
