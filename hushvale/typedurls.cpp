#include "typedurls.h"

#include <algorithm>
#include <cstring>

namespace
{
// Stops at the first value that cannot be read; what was read before stays in urls.
void ReadTypedUrls(HKEY hKey, std::vector<CTypedUrl>& urls)
{
    std::vector<char> vecName, vecData;
    for (DWORD dwIndex = 0;;) {
        DWORD dwName = static_cast<DWORD>(vecName.size());
        DWORD dwData = static_cast<DWORD>(vecData.size());
        LONG lResult = ERROR_MORE_DATA;
        if (dwName > 0)
            lResult = ::RegEnumValueA(hKey, dwIndex, vecName.data(), &dwName, NULL, NULL,
                                      reinterpret_cast<LPBYTE>(vecData.data()), &dwData);
        if (lResult == ERROR_NO_MORE_ITEMS)
            return;
        if (lResult == ERROR_MORE_DATA) {
            // Buffers follow the key's longest name and data, and grow when a value is still
            // larger (it grew meanwhile, or its name takes more bytes than characters).
            DWORD dwMaxName = 0, dwMaxData = 0;
            if (::RegQueryInfoKeyA(hKey, NULL, NULL, NULL, NULL, NULL, NULL, NULL, &dwMaxName,
                                   &dwMaxData, NULL, NULL) != ERROR_SUCCESS)
                return;
            vecName.assign(std::max<size_t>(dwMaxName + 1, vecName.size() * 2), '\0');
            vecData.assign(std::max<size_t>(dwMaxData + 1, vecData.size() * 2), '\0');
            continue;
        }
        if (lResult != ERROR_SUCCESS)
            return;
        CTypedUrl url;
        url.strName = CString(vecName.data(), static_cast<int>(dwName));
        url.strUrl = CString(vecData.data(), static_cast<int>(strnlen(vecData.data(), dwData)));
        urls.push_back(url);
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
