#include "typedurls.h"

#include <algorithm>
#include <cstring>

BOOL ReadTypedUrls(HKEY hKey, std::vector<CTypedUrl>& urls)
{
    urls.clear();
    std::vector<char> vecName, vecData;
    for (DWORD dwIndex = 0;;) {
        DWORD dwName = static_cast<DWORD>(vecName.size());
        DWORD dwData = static_cast<DWORD>(vecData.size());
        LONG lResult = ERROR_MORE_DATA;
        if (dwName > 0)
            lResult = ::RegEnumValueA(hKey, dwIndex, vecName.data(), &dwName, NULL, NULL,
                                      reinterpret_cast<LPBYTE>(vecData.data()), &dwData);
        if (lResult == ERROR_NO_MORE_ITEMS)
            return TRUE;
        if (lResult == ERROR_MORE_DATA) {
            // Buffers follow the key's longest name and data, and grow when a value is still
            // larger (it grew meanwhile, or its name takes more bytes than characters).
            DWORD dwMaxName = 0, dwMaxData = 0;
            if (::RegQueryInfoKeyA(hKey, NULL, NULL, NULL, NULL, NULL, NULL, NULL, &dwMaxName,
                                   &dwMaxData, NULL, NULL) != ERROR_SUCCESS)
                return FALSE;
            vecName.assign(std::max<size_t>(dwMaxName + 1, vecName.size() * 2), '\0');
            vecData.assign(std::max<size_t>(dwMaxData + 1, vecData.size() * 2), '\0');
            continue;
        }
        if (lResult != ERROR_SUCCESS)
            return FALSE;
        CTypedUrl url;
        url.strName = CString(vecName.data(), static_cast<int>(dwName));
        url.strUrl = CString(vecData.data(), static_cast<int>(strnlen(vecData.data(), dwData)));
        urls.push_back(url);
        ++dwIndex;
    }
}
