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

// The code page's form of a wide text, made the way the ANSI calls make it, when that form is
// exactly the text: no character outside the code page ("?"), none written as a look-alike, and
// the form reads back as the same wide text.
BOOL ToAnsiExact(const WCHAR* pWide, DWORD cchWide, std::string& strAnsi)
{
    strAnsi.clear();
    if (cchWide == 0)
        return TRUE;
    // UTF-8 takes neither the flag nor the used-default test; it has no look-alikes, and the
    // way back finds what it cannot carry.
    const BOOL bUtf8 = GetACP() == CP_UTF8;
    const DWORD dwFlags = bUtf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL bUsedDefault = FALSE;
    LPBOOL pbUsedDefault = bUtf8 ? NULL : &bUsedDefault;
    // Room for the longest form of every code page, so that one call mostly does.
    strAnsi.resize(static_cast<size_t>(cchWide) * 3);
    int nLength = WideCharToMultiByte(CP_ACP, dwFlags, pWide, static_cast<int>(cchWide),
                                      &strAnsi[0], static_cast<int>(strAnsi.size()), NULL,
                                      pbUsedDefault);
    if (nLength <= 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        nLength = WideCharToMultiByte(CP_ACP, dwFlags, pWide, static_cast<int>(cchWide), NULL, 0,
                                      NULL, pbUsedDefault);
        if (nLength <= 0)
            return FALSE;
        strAnsi.resize(static_cast<size_t>(nLength));
        nLength = WideCharToMultiByte(CP_ACP, dwFlags, pWide, static_cast<int>(cchWide),
                                      &strAnsi[0], nLength, NULL, pbUsedDefault);
    }
    if (nLength <= 0 || bUsedDefault)
        return FALSE;
    strAnsi.resize(static_cast<size_t>(nLength));
    std::wstring strBack;
    return AnsiToWide(strAnsi.data(), static_cast<DWORD>(nLength), strBack) &&
           strBack.size() == cchWide && wmemcmp(strBack.data(), pWide, cchWide) == 0;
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

BOOL AnsiNameToWide(LPCSTR pszName, std::wstring& strWideName)
{
    DWORD cchName = static_cast<DWORD>(strlen(pszName));
    return AnsiToWide(pszName, cchName, strWideName) &&
           IsAnsiSameName(pszName, cchName, strWideName.data(),
                          static_cast<DWORD>(strWideName.size()));
}

BOOL WideNameToAnsi(const WCHAR* pszWide, DWORD cchWide, std::string& strAnsi)
{
    return wmemchr(pszWide, L'\0', cchWide) == NULL && ToAnsiExact(pszWide, cchWide, strAnsi);
}

BOOL WideDataToAnsi(DWORD dwType, const BYTE* pWide, DWORD cbWide, std::string& ansi)
{
    if (!IsStringType(dwType)) {
        ansi.clear();
        if (cbWide > 0)
            ansi.assign(reinterpret_cast<const char*>(pWide), cbWide);
        return TRUE;
    }
    // The ANSI calls drop the last byte of an odd length.
    if (cbWide % 2 != 0)
        return FALSE;
    // The wide bytes need not be aligned for WCHAR.
    std::wstring strWide(cbWide / 2, L'\0');
    if (cbWide > 0)
        memcpy(&strWide[0], pWide, cbWide);
    return ToAnsiExact(strWide.data(), static_cast<DWORD>(strWide.size()), ansi);
}

BOOL IsAnsiExactValueData(HKEY hKey, LPCSTR pszName, DWORD dwType, const BYTE* pData,
                          DWORD cbData)
{
    std::wstring strWideName;
    if (!AnsiNameToWide(pszName, strWideName))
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
    return AnsiNameToWide(pszName, strWideName) &&
           RegQueryValueExW(hKey, strWideName.c_str(), NULL, NULL, NULL, NULL) == ERROR_SUCCESS;
}

BOOL IsAnsiExactSubKey(HKEY hKey, LPCSTR pszName)
{
    std::wstring strWideName;
    if (!AnsiNameToWide(pszName, strWideName))
        return FALSE;
    HKEY hSubKey = NULL;
    if (RegOpenKeyExW(hKey, strWideName.c_str(), 0, KEY_QUERY_VALUE, &hSubKey) != ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(hSubKey);
    return TRUE;
}
