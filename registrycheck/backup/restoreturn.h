// The turn of restores: they share the one restore file, so they take turns across the threads
// and running copies of the program.
#pragma once

#include "namedturn.h"

// Holds the restore turn for its lifetime (see CNamedTurn).
class CRestoreTurn : public CNamedTurn
{
public:
    CRestoreTurn();
};
