/*
 * Reads a value into a stack buffer and keeps the text up to the first NUL. The subkey variant
 * opens, reads and closes a key. The class-key test opens an HKEY_CLASSES_ROOT path only to see
 * whether it exists.
 */
#include "valuetext.h"

BOOL ReadValueText(HKEY hKey, const CString& strValueName, DWORD dwBufferSize, CString& strText,
                   DWORD& dwType)
{
    ASSERT(dwBufferSize <= VALUE_BUFFER_SIZE);
    // The registry would write that many bytes into the buffer.
    if (dwBufferSize > VALUE_BUFFER_SIZE)
        return FALSE;
    char szData[VALUE_BUFFER_SIZE];
    DWORD dwSize = dwBufferSize;
    dwType = REG_NONE;
    if (RegQueryValueExA(hKey, strValueName, NULL, &dwType, reinterpret_cast<LPBYTE>(szData),
                         &dwSize) != ERROR_SUCCESS)
        return FALSE;
    // Capping at the buffer size keeps the NUL scan inside szData whatever size the call reports.
    if (dwSize > dwBufferSize)
        dwSize = dwBufferSize;
    int nLength = 0;
    // Data stored without a terminator ends at dwSize rather than running on into the rest of the
    // buffer.
    while (nLength < static_cast<int>(dwSize) && szData[nLength] != '\0')
        ++nLength;
    strText = CString(szData, nLength);
    return TRUE;
}

BOOL ReadSubKeyValueText(HKEY hKey, const CString& strSubKey, const CString& strValueName,
                         DWORD dwBufferSize, CString& strText, DWORD& dwType)
{
    HKEY hSubKey = NULL;
    if (RegOpenKeyA(hKey, strSubKey, &hSubKey) != ERROR_SUCCESS)
        return FALSE;
    BOOL bRead = ReadValueText(hSubKey, strValueName, dwBufferSize, strText, dwType);
    // The subkey is closed whether or not the read succeeded.
    RegCloseKey(hSubKey);
    return bRead;
}

BOOL IsClassesKeyExist(const CString& strKey)
{
    HKEY hKey = NULL;
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, strKey, &hKey) != ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(hKey);
    return TRUE;
}
