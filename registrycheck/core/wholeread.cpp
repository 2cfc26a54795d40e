/*
 * Puts a NUL test in front of the ANSI exactness checks, since a CString can hold a NUL at which
 * ANSI calls would cut.
 */
#include "wholeread.h"

#include "ansiexact.h"

#include <cstring>

namespace
{
BOOL HasNul(const CString& strName)
{
    // strlen stops at the first NUL while GetLength counts every character. Example: "a\0b" has
    // length 3 but strlen 1.
    return strlen(strName) != static_cast<size_t>(strName.GetLength());
}
}

BOOL IsWholeValueName(HKEY hKey, const CString& strValueName)
{
    return !HasNul(strValueName) && IsAnsiExactValueName(hKey, strValueName);
}

BOOL IsWholeValue(HKEY hKey, const CString& strValueName)
{
    return !HasNul(strValueName) && IsAnsiExactValue(hKey, strValueName);
}

BOOL IsWholeSubKeyValue(HKEY hKey, const CString& strSubKey, const CString& strValueName)
{
    // The subkey name is tested before the open, so the open cannot reach a different key.
    if (HasNul(strSubKey) || !IsAnsiExactSubKey(hKey, strSubKey))
        return FALSE;
    HKEY hSubKey = NULL;
    if (RegOpenKeyA(hKey, strSubKey, &hSubKey) != ERROR_SUCCESS)
        return FALSE;
    BOOL bWhole = IsWholeValue(hSubKey, strValueName);
    RegCloseKey(hSubKey);
    return bWhole;
}
