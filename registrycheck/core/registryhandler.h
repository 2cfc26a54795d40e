// The receiver of a registry walk. Handlers live on their user's stack and are never deleted
// through this interface, hence no virtual destructor.
#pragma once

#include "afx.h"

class CRegistryHandler
{
public:
    // One value of a walked key; hKey is open for reading during the call only. dwType and
    // dwSize are what the enumeration reported: the data itself is not read.
    virtual void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName,
                         DWORD dwType, DWORD dwSize) = 0;
    // One direct subkey of a walked key.
    virtual void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) = 0;
};
