/*
 * Counts calls by rewriting this executable's import address table so that each listed import
 * jumps to a wrapper; the wrapper bumps an atomic counter, for some imports also adds
 * performance-counter ticks, and forwards to the address saved from the slot. The existence tests
 * also record their path texts in a set guarded by a slim lock. InstallCallCounters patches once;
 * ResetCallCounts is called right before a measured stretch and GetCallCounts right after it,
 * turning ticks into seconds. Only calls made through the main module's own import table pass
 * through the wrappers.
 */
#include "callcounter.h"

#include "core/slimlock.h"

#include <shlwapi.h>

#include <atomic>
#include <cstring>
#include <string>
#include <unordered_set>

namespace
{
// The counters are atomic because the scan's helper threads call the wrapped functions at once.
// The tick counters sum raw performance-counter ticks.
std::atomic<long long> g_nRegistry(0), g_nFile(0), g_nWait(0);
std::atomic<long long> g_nFlush(0), g_nFlushTicks(0), g_nFileWrite(0), g_nFileWriteTicks(0);

long long Ticks()
{
    LARGE_INTEGER nCounter;
    QueryPerformanceCounter(&nCounter);
    return nCounter.QuadPart;
}

// Reads the frequency on each call; it runs only when counts are read.
double TicksToSeconds(long long nTicks)
{
    LARGE_INTEGER nFrequency;
    QueryPerformanceFrequency(&nFrequency);
    return static_cast<double>(nTicks) / static_cast<double>(nFrequency.QuadPart);
}
// The scan's helper threads test files at once.
CSlimLock g_pathsLock;
// Distinct path texts seen by the existence tests; a null path is stored as the empty string.
std::unordered_set<std::string> g_paths;

// Each existence test also counts as a file call, so nFile includes them.
void NotePath(LPCSTR pszPath)
{
    ++g_nFile;
    CSlimLock::CExclusive lock(g_pathsLock);
    g_paths.insert(pszPath ? pszPath : "");
}

// A counting stand-in for an imported function: counts the call, then calls the real function,
// which the patching stores in Real.
template <typename F>
struct Counted;

// Deduces return and argument types from the function-pointer type, so Call has exactly the
// imported signature and calling convention and can sit in the import slot.
template <typename R, typename... Args>
struct Counted<R(WINAPI*)(Args...)>
{
    typedef R(WINAPI* Function)(Args...);
    static Function Real;

    // The counter is a template argument. Its address is a constant because the counters live at
    // namespace scope, so each counter gets its own Call with no extra state.
    template <std::atomic<long long>* pCount>
    static R WINAPI Call(Args... args)
    {
        ++*pCount;
        return Real(args...);
    }
};

template <typename R, typename... Args>
typename Counted<R(WINAPI*)(Args...)>::Function Counted<R(WINAPI*)(Args...)>::Real = NULL;

// The same, timing the call as well.
template <typename F>
struct Timed;

template <typename R, typename... Args>
struct Timed<R(WINAPI*)(Args...)>
{
    typedef R(WINAPI* Function)(Args...);
    static Function Real;

    // Ticks are added once Real returns, so only the call itself is timed. Several functions add
    // into the same counter pair.
    template <std::atomic<long long>* pCount, std::atomic<long long>* pTicks>
    static R WINAPI Call(Args... args)
    {
        ++*pCount;
        long long nStart = Ticks();
        R result = Real(args...);
        *pTicks += Ticks() - nStart;
        return result;
    }
};

template <typename R, typename... Args>
typename Timed<R(WINAPI*)(Args...)>::Function Timed<R(WINAPI*)(Args...)>::Real = NULL;

// The existence tests remember their paths as well.
decltype(&PathFileExistsA) pfnPathFileExistsA = NULL;
decltype(&GetFileAttributesA) pfnGetFileAttributesA = NULL;

// These wrappers are written out by hand because they record the path before forwarding to the
// pointer that InstallCallCounters saved.
BOOL WINAPI CountedPathFileExistsA(LPCSTR pszPath)
{
    NotePath(pszPath);
    return pfnPathFileExistsA(pszPath);
}

DWORD WINAPI CountedGetFileAttributesA(LPCSTR pszPath)
{
    NotePath(pszPath);
    return pfnGetFileAttributesA(pszPath);
}

// One import to patch: the name compared with import-by-name entries, where the slot's current
// value is saved, and the wrapper written into the slot.
struct Replacement
{
    const char* pszName;
    void** ppReal;
    void* pCounted;
};

// #name stringizes the function, so the entry matches the exact A or W export name.
#define COUNT(name, counter)                                                                   \
    {#name, reinterpret_cast<void**>(&Counted<decltype(&name)>::Real),                          \
     reinterpret_cast<void*>(&Counted<decltype(&name)>::Call<&counter>)}
#define TIME(name, counter, ticks)                                                             \
    {#name, reinterpret_cast<void**>(&Timed<decltype(&name)>::Real),                            \
     reinterpret_cast<void*>(&Timed<decltype(&name)>::Call<&counter, &ticks>)}
// NOTE pastes the name into pfn<name> and Counted<name>, the hand-written pairs above.
#define NOTE(name)                                                                             \
    {#name, reinterpret_cast<void**>(&pfn##name), reinterpret_cast<void*>(Counted##name)}
// The wide registry calls are those with which the checkers make sure a reading was whole.
const Replacement kReplacements[] = {
    COUNT(RegOpenKeyExA, g_nRegistry),     COUNT(RegOpenKeyA, g_nRegistry),
    COUNT(RegEnumValueA, g_nRegistry),     COUNT(RegEnumKeyExA, g_nRegistry),
    COUNT(RegQueryValueExA, g_nRegistry),  COUNT(RegQueryInfoKeyA, g_nRegistry),
    COUNT(RegCloseKey, g_nRegistry),       COUNT(RegOpenKeyExW, g_nRegistry),
    COUNT(RegEnumValueW, g_nRegistry),     COUNT(RegEnumKeyExW, g_nRegistry),
    COUNT(RegQueryValueExW, g_nRegistry),  COUNT(RegQueryInfoKeyW, g_nRegistry),
    NOTE(PathFileExistsA),
    NOTE(GetFileAttributesA),              COUNT(FindFirstFileA, g_nFile),
    COUNT(FindFirstFileExA, g_nFile),      COUNT(FindNextFileA, g_nFile),
    COUNT(WaitForSingleObject, g_nWait),
    TIME(FlushFileBuffers, g_nFlush, g_nFlushTicks),
    TIME(CreateFileA, g_nFileWrite, g_nFileWriteTicks),
    TIME(WriteFile, g_nFileWrite, g_nFileWriteTicks),
    TIME(SetFilePointerEx, g_nFileWrite, g_nFileWriteTicks),
    TIME(SetEndOfFile, g_nFileWrite, g_nFileWriteTicks),
    TIME(MoveFileExA, g_nFileWrite, g_nFileWriteTicks),
    TIME(DeleteFileA, g_nFileWrite, g_nFileWriteTicks),
};
#undef TIME
#undef NOTE
#undef COUNT
}

// Walks the executable's PE headers: from the DOS header to the NT headers through e_lfanew, then
// the import directory, whose descriptor list ends at a zero Name.
void InstallCallCounters()
{
    static bool bInstalled = false;
    if (bInstalled)
        return;
    bInstalled = true;

    BYTE* pBase = reinterpret_cast<BYTE*>(GetModuleHandleA(NULL));
    IMAGE_NT_HEADERS* pNt = reinterpret_cast<IMAGE_NT_HEADERS*>(
        pBase + reinterpret_cast<IMAGE_DOS_HEADER*>(pBase)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return;
    for (IMAGE_IMPORT_DESCRIPTOR* pDescriptor =
             reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(pBase + imports.VirtualAddress);
         pDescriptor->Name != 0; ++pDescriptor) {
        // Without OriginalFirstThunk no names can be read, because FirstThunk holds addresses, so
        // the descriptor is skipped.
        if (pDescriptor->OriginalFirstThunk == 0)
            continue;
        IMAGE_THUNK_DATA* pName =
            reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDescriptor->OriginalFirstThunk);
        IMAGE_THUNK_DATA* pThunk =
            reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDescriptor->FirstThunk);
        // The name array and the address array run in parallel and end at a zero entry. Imports by
        // ordinal have no name to compare and are left alone.
        for (; pName->u1.AddressOfData != 0; ++pName, ++pThunk) {
            if (IMAGE_SNAP_BY_ORDINAL(pName->u1.Ordinal))
                continue;
            const char* pszImport = reinterpret_cast<const char*>(
                reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(pBase + pName->u1.AddressOfData)->Name);
            for (const Replacement& replacement : kReplacements) {
                if (strcmp(pszImport, replacement.pszName) != 0)
                    continue;
                *replacement.ppReal = reinterpret_cast<void*>(pThunk->u1.Function);
                DWORD dwOld = 0;
                // The original address is already saved. The slot is made writable, given the
                // wrapper, then set back to its old protection.
                VirtualProtect(&pThunk->u1.Function, sizeof(pThunk->u1.Function),
                               PAGE_READWRITE, &dwOld);
                pThunk->u1.Function = reinterpret_cast<ULONG_PTR>(replacement.pCounted);
                VirtualProtect(&pThunk->u1.Function, sizeof(pThunk->u1.Function), dwOld,
                               &dwOld);
            }
        }
    }
}

// Call right before a measured stretch. The counters are cleared one by one and the path set under
// the lock.
void ResetCallCounts()
{
    g_nRegistry = 0;
    g_nFile = 0;
    g_nWait = 0;
    g_nFlush = 0;
    g_nFlushTicks = 0;
    g_nFileWrite = 0;
    g_nFileWriteTicks = 0;
    CSlimLock::CExclusive lock(g_pathsLock);
    g_paths.clear();
}

// Takes a snapshot: ticks become seconds here, and the path count is read under the lock.
CallCounts GetCallCounts()
{
    CallCounts counts;
    counts.nRegistry = g_nRegistry;
    counts.nFile = g_nFile;
    counts.nWait = g_nWait;
    counts.nFlush = g_nFlush;
    counts.dFlushSeconds = TicksToSeconds(g_nFlushTicks);
    counts.nFileWrite = g_nFileWrite;
    counts.dFileWriteSeconds = TicksToSeconds(g_nFileWriteTicks);
    CSlimLock::CExclusive lock(g_pathsLock);
    counts.nDistinctPaths = g_paths.size();
    return counts;
}
