/*
 * CRegKey holds one open registry key in m_hKey and wraps the ANSI registry calls on it. Open and
 * Create replace the held key only after the new one opens, Close and Attach release it, and
 * Detach hands it to the caller without closing it.
 */
#include "atlbase.h"

LONG CRegKey::Open(HKEY hKeyParent, LPCTSTR lpszKeyName, REGSAM samDesired)
{
    HKEY hKey = NULL;
    LONG lResult = ::RegOpenKeyExA(hKeyParent, lpszKeyName, 0, samDesired, &hKey);
    if (lResult == ERROR_SUCCESS) {
        // Closing only after success means a failed Open leaves the previously held key open and
        // usable.
        Close();
        m_hKey = hKey;
    }
    return lResult;
}

LONG CRegKey::Create(HKEY hKeyParent, LPCTSTR lpszKeyName, LPTSTR lpszClass, DWORD dwOptions,
                     REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecAttr, LPDWORD lpdwDisposition)
{
    HKEY hKey = NULL;
    DWORD dwDisposition = 0;
    LONG lResult = ::RegCreateKeyExA(hKeyParent, lpszKeyName, 0, lpszClass, dwOptions, samDesired,
                                     lpSecAttr, &hKey, &dwDisposition);
    // Written even when the call fails, in which case it holds 0.
    if (lpdwDisposition)
        *lpdwDisposition = dwDisposition;
    if (lResult == ERROR_SUCCESS) {
        Close();
        m_hKey = hKey;
    }
    return lResult;
}

LONG CRegKey::QueryDWORDValue(LPCTSTR pszValueName, DWORD& dwValue)
{
    DWORD dwType = 0;
    DWORD dwData = 0;
    DWORD cbData = sizeof(dwData);
    LONG lResult = ::RegQueryValueExA(m_hKey, pszValueName, NULL, &dwType,
                                      reinterpret_cast<LPBYTE>(&dwData), &cbData);
    // A value larger than four bytes cannot be a DWORD, so the overflow is reported as bad data
    // rather than as a request for a bigger buffer.
    if (lResult == ERROR_MORE_DATA)
        return ERROR_INVALID_DATA;
    if (lResult != ERROR_SUCCESS)
        return lResult;
    // A REG_DWORD of the wrong length, or any other type, is refused and dwValue is left
    // untouched.
    if (dwType != REG_DWORD || cbData != sizeof(DWORD))
        return ERROR_INVALID_DATA;
    dwValue = dwData;
    return ERROR_SUCCESS;
}

LONG CRegKey::SetDWORDValue(LPCTSTR pszValueName, DWORD dwValue)
{
    return ::RegSetValueExA(m_hKey, pszValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                            sizeof(dwValue));
}

LONG CRegKey::Close()
{
    LONG lResult = ERROR_SUCCESS;
    if (m_hKey) {
        lResult = ::RegCloseKey(m_hKey);
        m_hKey = NULL;
    }
    return lResult;
}

void CRegKey::Attach(HKEY hKey)
{
    Close();
    m_hKey = hKey;
}

HKEY CRegKey::Detach()
{
    HKEY hKey = m_hKey;
    m_hKey = NULL;
    return hKey;
}
