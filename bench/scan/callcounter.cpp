#include "callcounter.h"

#include <shlwapi.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

namespace
{
std::atomic<long long> g_nRegistry(0), g_nFile(0), g_nWait(0);
std::mutex g_pathsMutex;
std::unordered_set<std::string> g_paths;

void NotePath(LPCSTR pszPath)
{
    ++g_nFile;
    std::lock_guard<std::mutex> lock(g_pathsMutex);
    g_paths.insert(pszPath ? pszPath : "");
}

// The real functions, taken from the import table as it is patched.
decltype(&RegOpenKeyExA) pfnRegOpenKeyExA = NULL;
decltype(&RegOpenKeyA) pfnRegOpenKeyA = NULL;
decltype(&RegEnumValueA) pfnRegEnumValueA = NULL;
decltype(&RegEnumKeyExA) pfnRegEnumKeyExA = NULL;
decltype(&RegQueryValueExA) pfnRegQueryValueExA = NULL;
decltype(&RegQueryInfoKeyA) pfnRegQueryInfoKeyA = NULL;
decltype(&RegCloseKey) pfnRegCloseKey = NULL;
decltype(&RegOpenKeyExW) pfnRegOpenKeyExW = NULL;
decltype(&RegEnumValueW) pfnRegEnumValueW = NULL;
decltype(&RegEnumKeyExW) pfnRegEnumKeyExW = NULL;
decltype(&RegQueryValueExW) pfnRegQueryValueExW = NULL;
decltype(&PathFileExistsA) pfnPathFileExistsA = NULL;
decltype(&GetFileAttributesA) pfnGetFileAttributesA = NULL;
decltype(&FindFirstFileA) pfnFindFirstFileA = NULL;
decltype(&FindFirstFileExA) pfnFindFirstFileExA = NULL;
decltype(&FindNextFileA) pfnFindNextFileA = NULL;
decltype(&WaitForSingleObject) pfnWaitForSingleObject = NULL;

LONG WINAPI CountedRegOpenKeyExA(HKEY hKey, LPCSTR pszSubKey, DWORD dwOptions, REGSAM sam,
                                 PHKEY phResult)
{
    ++g_nRegistry;
    return pfnRegOpenKeyExA(hKey, pszSubKey, dwOptions, sam, phResult);
}

LONG WINAPI CountedRegOpenKeyA(HKEY hKey, LPCSTR pszSubKey, PHKEY phResult)
{
    ++g_nRegistry;
    return pfnRegOpenKeyA(hKey, pszSubKey, phResult);
}

LONG WINAPI CountedRegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR pszName, LPDWORD pcchName,
                                 LPDWORD pReserved, LPDWORD pdwType, LPBYTE pData,
                                 LPDWORD pcbData)
{
    ++g_nRegistry;
    return pfnRegEnumValueA(hKey, dwIndex, pszName, pcchName, pReserved, pdwType, pData, pcbData);
}

LONG WINAPI CountedRegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR pszName, LPDWORD pcchName,
                                 LPDWORD pReserved, LPSTR pszClass, LPDWORD pcchClass,
                                 PFILETIME pftLastWrite)
{
    ++g_nRegistry;
    return pfnRegEnumKeyExA(hKey, dwIndex, pszName, pcchName, pReserved, pszClass, pcchClass,
                            pftLastWrite);
}

LONG WINAPI CountedRegQueryValueExA(HKEY hKey, LPCSTR pszName, LPDWORD pReserved,
                                    LPDWORD pdwType, LPBYTE pData, LPDWORD pcbData)
{
    ++g_nRegistry;
    return pfnRegQueryValueExA(hKey, pszName, pReserved, pdwType, pData, pcbData);
}

LONG WINAPI CountedRegQueryInfoKeyA(HKEY hKey, LPSTR pszClass, LPDWORD pcchClass,
                                    LPDWORD pReserved, LPDWORD pcSubKeys,
                                    LPDWORD pcchMaxSubKeyLen, LPDWORD pcchMaxClassLen,
                                    LPDWORD pcValues, LPDWORD pcchMaxValueNameLen,
                                    LPDWORD pcbMaxValueLen, LPDWORD pcbSecurityDescriptor,
                                    PFILETIME pftLastWriteTime)
{
    ++g_nRegistry;
    return pfnRegQueryInfoKeyA(hKey, pszClass, pcchClass, pReserved, pcSubKeys, pcchMaxSubKeyLen,
                               pcchMaxClassLen, pcValues, pcchMaxValueNameLen, pcbMaxValueLen,
                               pcbSecurityDescriptor, pftLastWriteTime);
}

LONG WINAPI CountedRegCloseKey(HKEY hKey)
{
    ++g_nRegistry;
    return pfnRegCloseKey(hKey);
}

// The wide calls with which the checkers make sure that an ANSI reading was whole.
LONG WINAPI CountedRegOpenKeyExW(HKEY hKey, LPCWSTR pszSubKey, DWORD dwOptions, REGSAM sam,
                                 PHKEY phResult)
{
    ++g_nRegistry;
    return pfnRegOpenKeyExW(hKey, pszSubKey, dwOptions, sam, phResult);
}

LONG WINAPI CountedRegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR pszName, LPDWORD pcchName,
                                 LPDWORD pReserved, LPDWORD pdwType, LPBYTE pData,
                                 LPDWORD pcbData)
{
    ++g_nRegistry;
    return pfnRegEnumValueW(hKey, dwIndex, pszName, pcchName, pReserved, pdwType, pData, pcbData);
}

LONG WINAPI CountedRegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR pszName, LPDWORD pcchName,
                                 LPDWORD pReserved, LPWSTR pszClass, LPDWORD pcchClass,
                                 PFILETIME pftLastWrite)
{
    ++g_nRegistry;
    return pfnRegEnumKeyExW(hKey, dwIndex, pszName, pcchName, pReserved, pszClass, pcchClass,
                            pftLastWrite);
}

LONG WINAPI CountedRegQueryValueExW(HKEY hKey, LPCWSTR pszName, LPDWORD pReserved,
                                    LPDWORD pdwType, LPBYTE pData, LPDWORD pcbData)
{
    ++g_nRegistry;
    return pfnRegQueryValueExW(hKey, pszName, pReserved, pdwType, pData, pcbData);
}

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

HANDLE WINAPI CountedFindFirstFileA(LPCSTR pszPattern, LPWIN32_FIND_DATAA pData)
{
    ++g_nFile;
    return pfnFindFirstFileA(pszPattern, pData);
}

HANDLE WINAPI CountedFindFirstFileExA(LPCSTR pszPattern, FINDEX_INFO_LEVELS level, LPVOID pData,
                                      FINDEX_SEARCH_OPS op, LPVOID pFilter, DWORD dwFlags)
{
    ++g_nFile;
    return pfnFindFirstFileExA(pszPattern, level, pData, op, pFilter, dwFlags);
}

BOOL WINAPI CountedFindNextFileA(HANDLE hFind, LPWIN32_FIND_DATAA pData)
{
    ++g_nFile;
    return pfnFindNextFileA(hFind, pData);
}

DWORD WINAPI CountedWaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds)
{
    ++g_nWait;
    return pfnWaitForSingleObject(hHandle, dwMilliseconds);
}

struct Replacement
{
    const char* pszName;
    void** ppReal;
    void* pCounted;
};

#define REPLACE(name)                                                                          \
    {#name, reinterpret_cast<void**>(&pfn##name), reinterpret_cast<void*>(Counted##name)}
const Replacement kReplacements[] = {
    REPLACE(RegOpenKeyExA),     REPLACE(RegOpenKeyA),         REPLACE(RegEnumValueA),
    REPLACE(RegEnumKeyExA),     REPLACE(RegQueryValueExA),    REPLACE(RegQueryInfoKeyA),
    REPLACE(RegCloseKey),       REPLACE(PathFileExistsA),     REPLACE(GetFileAttributesA),
    REPLACE(FindFirstFileA),    REPLACE(FindFirstFileExA),    REPLACE(FindNextFileA),
    REPLACE(WaitForSingleObject), REPLACE(RegOpenKeyExW),       REPLACE(RegEnumValueW),
    REPLACE(RegEnumKeyExW),       REPLACE(RegQueryValueExW),
};
#undef REPLACE
}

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
        if (pDescriptor->OriginalFirstThunk == 0)
            continue;
        IMAGE_THUNK_DATA* pName =
            reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDescriptor->OriginalFirstThunk);
        IMAGE_THUNK_DATA* pThunk =
            reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDescriptor->FirstThunk);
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
                VirtualProtect(&pThunk->u1.Function, sizeof(pThunk->u1.Function),
                               PAGE_READWRITE, &dwOld);
                pThunk->u1.Function = reinterpret_cast<ULONG_PTR>(replacement.pCounted);
                VirtualProtect(&pThunk->u1.Function, sizeof(pThunk->u1.Function), dwOld,
                               &dwOld);
            }
        }
    }
}

void ResetCallCounts()
{
    g_nRegistry = 0;
    g_nFile = 0;
    g_nWait = 0;
    std::lock_guard<std::mutex> lock(g_pathsMutex);
    g_paths.clear();
}

CallCounts GetCallCounts()
{
    CallCounts counts;
    counts.nRegistry = g_nRegistry;
    counts.nFile = g_nFile;
    counts.nWait = g_nWait;
    std::lock_guard<std::mutex> lock(g_pathsMutex);
    counts.nDistinctPaths = g_paths.size();
    return counts;
}
