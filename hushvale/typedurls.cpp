#include "typedurls.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace
{
// The code page's form of a wide text; FALSE when it is not exactly that text, read back.
BOOL ToAnsi(const WCHAR* pszWide, size_t cchWide, CString& strAnsi)
{
    strAnsi.Empty();
    if (cchWide == 0)
        return TRUE;
    int nBytes = ::WideCharToMultiByte(CP_ACP, 0, pszWide, static_cast<int>(cchWide), NULL, 0, NULL, NULL);
    if (nBytes <= 0)
        return FALSE;
    std::string strText(static_cast<size_t>(nBytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, pszWide, static_cast<int>(cchWide), &strText[0], nBytes, NULL, NULL);
    strAnsi = CString(strText.data(), nBytes);
    int nBack = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, strText.data(), nBytes, NULL, 0);
    if (nBack != static_cast<int>(cchWide))
        return FALSE;
    std::wstring strBack(cchWide, L'\0');
    ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, strText.data(), nBytes, &strBack[0], nBack);
    return wmemcmp(strBack.data(), pszWide, cchWide) == 0;
}

BOOL IsStringType(DWORD dwType)
{
    return dwType == REG_SZ || dwType == REG_EXPAND_SZ || dwType == REG_MULTI_SZ;
}

// The value as the ANSI calls would give it, made from its wide reading.
CTypedUrl MakeTypedUrl(const WCHAR* pszName, DWORD cchName, DWORD dwType, const BYTE* pData, DWORD cbData)
{
    CTypedUrl url;
    url.bExact = wmemchr(pszName, L'\0', cchName) == NULL;
    url.bExact = ToAnsi(pszName, cchName, url.strName) && url.bExact;
    if (IsStringType(dwType)) {
        std::wstring strText(cbData / 2, L'\0');
        if (!strText.empty())
            memcpy(&strText[0], pData, strText.size() * sizeof(WCHAR));
        size_t cchText = wcsnlen(strText.data(), strText.size());
        // Without a NUL, an odd last byte is half a character that the ANSI reading loses.
        if (cchText == strText.size() && cbData % 2 != 0)
            url.bExact = FALSE;
        url.bExact = ToAnsi(strText.data(), cchText, url.strUrl) && url.bExact;
    } else {
        // Other data reaches the ANSI calls as it is stored.
        const char* pText = reinterpret_cast<const char*>(pData);
        url.strUrl = CString(pText, static_cast<int>(strnlen(pText, cbData)));
    }
    return url;
}

// Read through the wide calls, which give each value as it is stored. Stops at the first value
// that cannot be read; what was read before stays in urls.
void ReadTypedUrls(HKEY hKey, std::vector<CTypedUrl>& urls)
{
    std::vector<WCHAR> vecName;
    std::vector<BYTE> vecData;
    for (DWORD dwIndex = 0;;) {
        DWORD cchName = static_cast<DWORD>(vecName.size());
        DWORD cbData = static_cast<DWORD>(vecData.size());
        DWORD dwType = REG_NONE;
        LONG lResult = ERROR_MORE_DATA;
        if (cchName > 0)
            lResult = ::RegEnumValueW(hKey, dwIndex, vecName.data(), &cchName, NULL, &dwType, vecData.data(), &cbData);
        if (lResult == ERROR_NO_MORE_ITEMS)
            return;
        if (lResult == ERROR_MORE_DATA) {
            // Buffers follow the key's longest name and data, and grow when a value is still
            // larger (it grew meanwhile).
            DWORD dwMaxName = 0, dwMaxData = 0;
            if (::RegQueryInfoKeyW(hKey, NULL, NULL, NULL, NULL, NULL, NULL, NULL, &dwMaxName, &dwMaxData, NULL,
                                   NULL) != ERROR_SUCCESS)
                return;
            vecName.assign(std::max<size_t>(dwMaxName + 1, vecName.size() * 2), L'\0');
            vecData.assign(std::max<size_t>(dwMaxData + 2, vecData.size() * 2), 0);
            continue;
        }
        if (lResult != ERROR_SUCCESS)
            return;
        urls.push_back(MakeTypedUrl(vecName.data(), cchName, dwType, vecData.data(), cbData));
        ++dwIndex;
    }
}
}

HKEY OpenTypedUrls(std::vector<CTypedUrl>& urls)
{
    urls.clear();
    HKEY hKey = NULL;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, TYPED_URLS_KEY, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return NULL;
    ReadTypedUrls(hKey, urls);
    return hKey;
}
