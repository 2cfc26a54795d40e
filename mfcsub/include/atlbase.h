// CRegKey: an owned registry key handle.
#pragma once

#include "afx.h"

class CRegKey
{
public:
    CRegKey() = default;
    ~CRegKey() { Close(); }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;

    HKEY m_hKey = NULL;
    operator HKEY() const { return m_hKey; }

    LONG Open(HKEY hKeyParent, LPCTSTR lpszKeyName, REGSAM samDesired = KEY_READ | KEY_WRITE);
    // No class, non-volatile, default security.
    LONG Create(HKEY hKeyParent, LPCTSTR lpszKeyName, LPTSTR lpszClass = REG_NONE,
                DWORD dwOptions = REG_OPTION_NON_VOLATILE, REGSAM samDesired = KEY_READ | KEY_WRITE,
                LPSECURITY_ATTRIBUTES lpSecAttr = NULL, LPDWORD lpdwDisposition = NULL);
    // ERROR_INVALID_DATA, dwValue unchanged, unless the value is a 4-byte REG_DWORD.
    LONG QueryDWORDValue(LPCTSTR pszValueName, DWORD& dwValue);
    LONG SetDWORDValue(LPCTSTR pszValueName, DWORD dwValue);
    LONG Close();
    void Attach(HKEY hKey);
    HKEY Detach();
};
