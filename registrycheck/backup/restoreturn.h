// The turn of restores: they share the one restore file, so they take turns across the threads
// and running copies of the program.
#pragma once

#include <windows.h>

// Holds the restore turn for its lifetime; an abandoned turn (its holder died) is taken over.
// A thread that holds the turn may take it again.
class CRestoreTurn
{
public:
    CRestoreTurn();
    ~CRestoreTurn();
    CRestoreTurn(const CRestoreTurn&) = delete;
    CRestoreTurn& operator=(const CRestoreTurn&) = delete;
    BOOL IsHeld() const { return m_bHeld; }

private:
    HANDLE m_hMutex;
    BOOL m_bHeld;
};
