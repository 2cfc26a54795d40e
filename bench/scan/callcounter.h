// Counts the registry, file-system and wait calls that this program makes, by pointing its own
// import table at counting wrappers; the engine is linked into the program, so its calls are
// counted too, whatever build of the engine it is.
#pragma once

#include <windows.h>

#include <cstddef>

struct CallCounts
{
    long long nRegistry = 0;
    long long nFile = 0;
    long long nWait = 0;
    // Distinct path texts given to the existence tests since the last reset.
    size_t nDistinctPaths = 0;
    // The session file's calls: flushes, and everything else that writes or replaces a file.
    long long nFlush = 0;
    double dFlushSeconds = 0;
    long long nFileWrite = 0;
    double dFileWriteSeconds = 0;
};

// Patches the import table once; later calls do nothing.
void InstallCallCounters();
void ResetCallCounts();
CallCounts GetCallCounts();
