#include "ansiexact.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace
{
// A value that keeps changing size while it is read counts as not exact after this many tries.
const int kMaxReadTries = 8;

BOOL IsStringType(DWORD dwType)
{
    return dwType == REG_SZ || dwType == REG_EXPAND_SZ || dwType == REG_MULTI_SZ;
}

BOOL AnsiToWide(const char* pAnsi, DWORD cchAnsi, std::wstring& strWide)
{
    strWide.clear();
    if (cchAnsi == 0)
        return TRUE;
    int nLength = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, pAnsi,
                                      static_cast<int>(cchAnsi), NULL, 0);
    if (nLength <= 0)
        return FALSE;
    strWide.resize(static_cast<size_t>(nLength));
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, pAnsi, static_cast<int>(cchAnsi),
                               &strWide[0], nLength) == nLength;
}

BOOL WideToAnsi(const WCHAR* pWide, DWORD cchWide, std::string& strAnsi)
{
    strAnsi.clear();
    if (cchWide == 0)
        return TRUE;
    int nLength = WideCharToMultiByte(CP_ACP, 0, pWide, static_cast<int>(cchWide), NULL, 0, NULL,
                                      NULL);
    if (nLength <= 0)
        return FALSE;
    strAnsi.resize(static_cast<size_t>(nLength));
    return WideCharToMultiByte(CP_ACP, 0, pWide, static_cast<int>(cchWide), &strAnsi[0], nLength,
                               NULL, NULL) == nLength;
}

// Both directions: "?" and look-alikes differ on the way back to wide, bytes that the code page
// reads in more than one way differ on the way back to ANSI.
BOOL IsSameText(const char* pAnsi, DWORD cchAnsi, const WCHAR* pWide, DWORD cchWide)
{
    std::wstring strWide;
    std::string strAnsi;
    return AnsiToWide(pAnsi, cchAnsi, strWide) && strWide.size() == cchWide &&
           wmemcmp(strWide.data(), pWide, cchWide) == 0 && WideToAnsi(pWide, cchWide, strAnsi) &&
           strAnsi.size() == cchAnsi && memcmp(strAnsi.data(), pAnsi, cchAnsi) == 0;
}

// Room for any wide reading that can equal an ANSI one of cbAnsi bytes, and one byte more, so
// that a longer reading fails with ERROR_MORE_DATA instead of passing as equal.
DWORD WideDataRoom(DWORD dwType, DWORD cbAnsi)
{
    return (IsStringType(dwType) ? cbAnsi * 2 : cbAnsi) + 2;
}

BOOL IsSameValue(DWORD dwAnsiType, const BYTE* pAnsi, DWORD cbAnsi, DWORD dwWideType,
                 const std::vector<BYTE>& wide, DWORD cbWide)
{
    return dwAnsiType == dwWideType &&
           IsAnsiSameData(dwAnsiType, pAnsi, cbAnsi, wide.data(), cbWide);
}
}

BOOL IsAnsiSameName(const char* pszAnsi, DWORD cchAnsi, const WCHAR* pszWide, DWORD cchWide)
{
    if (memchr(pszAnsi, '\0', cchAnsi) != NULL || wmemchr(pszWide, L'\0', cchWide) != NULL)
        return FALSE;
    return IsSameText(pszAnsi, cchAnsi, pszWide, cchWide);
}

BOOL WideToAnsiExact(const WCHAR* pszWide, DWORD cchWide, CString& strAnsi)
{
    std::string strText;
    if (!WideToAnsi(pszWide, cchWide, strText) ||
        !IsAnsiSameName(strText.data(), static_cast<DWORD>(strText.size()), pszWide, cchWide))
        return FALSE;
    strAnsi = CString(strText.data(), static_cast<int>(strText.size()));
    return TRUE;
}

BOOL IsAnsiSameData(DWORD dwType, const BYTE* pAnsi, DWORD cbAnsi, const BYTE* pWide,
                    DWORD cbWide)
{
    if (!IsStringType(dwType))
        return cbAnsi == cbWide && (cbAnsi == 0 || memcmp(pAnsi, pWide, cbAnsi) == 0);
    if (cbWide % 2 != 0)
        return FALSE;
    // The wide bytes need not be aligned for WCHAR.
    std::wstring strWide(cbWide / 2, L'\0');
    if (cbWide > 0)
        memcpy(&strWide[0], pWide, cbWide);
    return IsSameText(reinterpret_cast<const char*>(pAnsi), cbAnsi, strWide.data(),
                      static_cast<DWORD>(strWide.size()));
}

namespace
{
// The wide name that an ANSI name given by a caller stands for, when it stands for exactly one.
BOOL GetWideName(LPCSTR pszName, std::wstring& strWideName)
{
    DWORD cchName = static_cast<DWORD>(strlen(pszName));
    return AnsiToWide(pszName, cchName, strWideName) &&
           IsAnsiSameName(pszName, cchName, strWideName.data(),
                          static_cast<DWORD>(strWideName.size()));
}
}

BOOL IsAnsiExactValueAt(HKEY hKey, DWORD dwIndex, const char* pszName, DWORD cchName,
                        DWORD dwType, const BYTE* pData, DWORD cbData)
{
    std::vector<WCHAR> name(cchName + 2);
    std::vector<BYTE> data(WideDataRoom(dwType, cbData));
    DWORD cchWideName = static_cast<DWORD>(name.size());
    DWORD cbWide = static_cast<DWORD>(data.size());
    DWORD dwWideType = REG_NONE;
    if (RegEnumValueW(hKey, dwIndex, name.data(), &cchWideName, NULL, &dwWideType, data.data(),
                      &cbWide) != ERROR_SUCCESS)
        return FALSE;
    return IsAnsiSameName(pszName, cchName, name.data(), cchWideName) &&
           IsSameValue(dwType, pData, cbData, dwWideType, data, cbWide);
}

BOOL IsAnsiExactSubKeyAt(HKEY hKey, DWORD dwIndex, const char* pszName, DWORD cchName)
{
    // Key names are at most 255 characters; a longer ANSI name cannot be exact anyway.
    std::vector<WCHAR> name(cchName + 2 > MAX_PATH ? cchName + 2 : MAX_PATH);
    DWORD cchWideName = static_cast<DWORD>(name.size());
    if (RegEnumKeyExW(hKey, dwIndex, name.data(), &cchWideName, NULL, NULL, NULL, NULL) !=
        ERROR_SUCCESS)
        return FALSE;
    return IsAnsiSameName(pszName, cchName, name.data(), cchWideName);
}

BOOL IsAnsiExactValueData(HKEY hKey, LPCSTR pszName, DWORD dwType, const BYTE* pData,
                          DWORD cbData)
{
    std::wstring strWideName;
    if (!GetWideName(pszName, strWideName))
        return FALSE;
    std::vector<BYTE> data(WideDataRoom(dwType, cbData));
    DWORD cbWide = static_cast<DWORD>(data.size());
    DWORD dwWideType = REG_NONE;
    if (RegQueryValueExW(hKey, strWideName.c_str(), NULL, &dwWideType, data.data(), &cbWide) !=
        ERROR_SUCCESS)
        return FALSE;
    return IsSameValue(dwType, pData, cbData, dwWideType, data, cbWide);
}

BOOL IsAnsiExactValue(HKEY hKey, LPCSTR pszName)
{
    for (int nTry = 0; nTry < kMaxReadTries; ++nTry) {
        DWORD dwType = REG_NONE;
        DWORD cbData = 0;
        if (RegQueryValueExA(hKey, pszName, NULL, &dwType, NULL, &cbData) != ERROR_SUCCESS)
            return FALSE;
        std::vector<BYTE> data(cbData + 1);
        LONG lResult = RegQueryValueExA(hKey, pszName, NULL, &dwType, data.data(), &cbData);
        if (lResult == ERROR_SUCCESS)
            return IsAnsiExactValueData(hKey, pszName, dwType, data.data(), cbData);
        if (lResult != ERROR_MORE_DATA)
            return FALSE;
    }
    return FALSE;
}

BOOL IsAnsiExactValueName(HKEY hKey, LPCSTR pszName)
{
    std::wstring strWideName;
    return GetWideName(pszName, strWideName) &&
           RegQueryValueExW(hKey, strWideName.c_str(), NULL, NULL, NULL, NULL) == ERROR_SUCCESS;
}

BOOL IsAnsiExactSubKey(HKEY hKey, LPCSTR pszName)
{
    std::wstring strWideName;
    if (!GetWideName(pszName, strWideName))
        return FALSE;
    HKEY hSubKey = NULL;
    if (RegOpenKeyExW(hKey, strWideName.c_str(), 0, KEY_QUERY_VALUE, &hSubKey) != ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(hSubKey);
    return TRUE;
}
