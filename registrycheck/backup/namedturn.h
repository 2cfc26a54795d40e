// A turn that the threads and running copies of the program take at something they share.
#pragma once

#include <windows.h>

// Holds the turn of that name, in the user's logon session, for its lifetime; an abandoned turn
// (its holder died) is taken over, and a thread that holds the turn may take it again. Not held
// when the wait of dwTimeout milliseconds runs out.
class CNamedTurn
{
public:
    CNamedTurn(const char* pszName, DWORD dwTimeout);
    ~CNamedTurn();
    CNamedTurn(const CNamedTurn&) = delete;
    CNamedTurn& operator=(const CNamedTurn&) = delete;
    BOOL IsHeld() const { return m_bHeld; }

private:
    HANDLE m_hMutex;
    BOOL m_bHeld;
};
