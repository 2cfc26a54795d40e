#include "restoreturn.h"

namespace
{
const char kRestoreMutexName[] = "Local\\Clearwell.Restore";
// As long as a restore waits for regedit.exe to finish its import.
const DWORD kRestoreTurnTimeout = 60000;
}

CRestoreTurn::CRestoreTurn()
    : m_hMutex(CreateMutexA(NULL, FALSE, kRestoreMutexName)), m_bHeld(FALSE)
{
    if (m_hMutex == NULL)
        return;
    DWORD dwWait = WaitForSingleObject(m_hMutex, kRestoreTurnTimeout);
    m_bHeld = dwWait == WAIT_OBJECT_0 || dwWait == WAIT_ABANDONED;
}

CRestoreTurn::~CRestoreTurn()
{
    if (m_bHeld)
        ReleaseMutex(m_hMutex);
    if (m_hMutex != NULL)
        CloseHandle(m_hMutex);
}
