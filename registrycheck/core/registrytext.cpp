/*
 * Turns registry data into text: DataToText stops at the first NUL or at the reported size,
 * whichever comes first. The two readers differ only in where the bytes land: a stack buffer of
 * kFixedTextSize, or a vector of the caller's size.
 */
#include "registrytext.h"

#include <vector>

namespace
{
const DWORD kFixedTextSize = 260;
}

CString DataToText(const BYTE* pData, DWORD dwSize)
{
    DWORD dwLength = 0;
    while (dwLength < dwSize && pData[dwLength] != 0)
        ++dwLength;
    return CString(reinterpret_cast<LPCTSTR>(pData), static_cast<int>(dwLength));
}

BOOL ReadFixedText(HKEY hKey, LPCTSTR pszValueName, CString& strText)
{
    BYTE szValue[kFixedTextSize];
    DWORD dwValueType = 0;
    DWORD dwValueSize = kFixedTextSize;
    if (RegQueryValueExA(hKey, pszValueName, NULL, &dwValueType, szValue, &dwValueSize) !=
        ERROR_SUCCESS)
        return FALSE;
    // After a successful query dwValueSize holds the bytes actually written, so the text never
    // reaches beyond them.
    strText = DataToText(szValue, dwValueSize);
    return TRUE;
}

BOOL ReadSizedText(HKEY hKey, LPCTSTR pszValueName, DWORD dwSize, CString& strText)
{
    std::vector<BYTE> vcData(dwSize, 0);
    DWORD dwType = 0;
    DWORD dwRead = dwSize;
    if (RegQueryValueExA(hKey, pszValueName, NULL, &dwType, vcData.empty() ? NULL : vcData.data(),
                         &dwRead) != ERROR_SUCCESS)
        return FALSE;
    // With no buffer the call only reports the size; data of 0 bytes is the empty text.
    strText = DataToText(vcData.data(), vcData.empty() ? 0 : dwRead);
    return TRUE;
}
