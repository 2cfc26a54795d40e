#include "wholeread.h"

#include "ansiexact.h"

#include <cstring>
#include <string>

namespace
{
BOOL HasNul(const CString& strName)
{
    return strlen(strName) != static_cast<size_t>(strName.GetLength());
}
}

BOOL IsWholeValueName(HKEY hKey, const CString& strValueName)
{
    if (HasNul(strValueName))
        return FALSE;
    int nLength = MultiByteToWideChar(CP_ACP, 0, strValueName, strValueName.GetLength(), NULL, 0);
    std::wstring strWideName(static_cast<size_t>(nLength), L'\0');
    if (nLength > 0)
        MultiByteToWideChar(CP_ACP, 0, strValueName, strValueName.GetLength(), &strWideName[0],
                            nLength);
    if (!IsAnsiSameName(strValueName, static_cast<DWORD>(strValueName.GetLength()),
                        strWideName.data(), static_cast<DWORD>(strWideName.size())))
        return FALSE;
    return RegQueryValueExW(hKey, strWideName.c_str(), NULL, NULL, NULL, NULL) == ERROR_SUCCESS;
}

BOOL IsWholeValue(HKEY hKey, const CString& strValueName)
{
    return !HasNul(strValueName) && IsAnsiExactValue(hKey, strValueName);
}

BOOL IsWholeSubKeyValue(HKEY hKey, const CString& strSubKey, const CString& strValueName)
{
    if (HasNul(strSubKey) || !IsAnsiExactSubKey(hKey, strSubKey))
        return FALSE;
    HKEY hSubKey = NULL;
    if (RegOpenKeyA(hKey, strSubKey, &hSubKey) != ERROR_SUCCESS)
        return FALSE;
    BOOL bWhole = IsWholeValue(hSubKey, strValueName);
    RegCloseKey(hSubKey);
    return bWhole;
}
