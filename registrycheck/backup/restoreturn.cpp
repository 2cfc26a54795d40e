#include "restoreturn.h"

namespace
{
const char kRestoreMutexName[] = "Local\\Clearwell.Restore";
// As long as a restore waits for regedit.exe to finish its import.
const DWORD kRestoreTurnTimeout = 60000;
}

CRestoreTurn::CRestoreTurn() : CNamedTurn(kRestoreMutexName, kRestoreTurnTimeout)
{
}
