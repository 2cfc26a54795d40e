/*
 * Wraps a named mutex, owned from construction until destruction.
 */
#include "namedturn.h"

CNamedTurn::CNamedTurn(const char* pszName, DWORD dwTimeout)
    : m_hMutex(CreateMutexA(NULL, FALSE, pszName)), m_bHeld(FALSE)
{
    // If the mutex cannot be created, the turn stays unheld and the destructor closes nothing.
    if (m_hMutex == NULL)
        return;
    DWORD dwWait = WaitForSingleObject(m_hMutex, dwTimeout);
    m_bHeld = dwWait == WAIT_OBJECT_0 || dwWait == WAIT_ABANDONED;
}

CNamedTurn::~CNamedTurn()
{
    // Only an owned mutex is released before its handle is closed.
    if (m_bHeld)
        ReleaseMutex(m_hMutex);
    if (m_hMutex != NULL)
        CloseHandle(m_hMutex);
}
