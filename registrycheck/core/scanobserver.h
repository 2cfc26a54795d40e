// Receives the notifications of a scan, on the scanner's worker thread.
#pragma once

#include <windows.h>

class CScanObserver
{
public:
    // An area begins (bBegin TRUE) or ends; area 0 opens and closes the whole scan.
    virtual void OnArea(UINT nArea, BOOL bBegin) = 0;
    // One key or value was visited; the scanner tells which and how many.
    virtual void OnProgress() = 0;
};
