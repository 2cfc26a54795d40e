// Whether an entry that a walk reported came through the ANSI calls whole, checked against the
// wide calls once, by name, for an entry about to be reported or listed (never per visited entry).
// A name that the walk gives with a NUL inside is cut at that NUL by every later ANSI call, so it
// would read and delete another value; a name or text outside the code page is read with "?" in
// place of what the registry holds.
#pragma once

#include "afx.h"

// The value strValueName of an open key exists under exactly that name.
BOOL IsWholeValueName(HKEY hKey, const CString& strValueName);

// The value strValueName of an open key: its name, type and data are exactly what the registry
// holds.
BOOL IsWholeValue(HKEY hKey, const CString& strValueName);

// The subkey strSubKey (a path below the open key) exists under exactly that name, and its value
// strValueName is whole as IsWholeValue says.
BOOL IsWholeSubKeyValue(HKEY hKey, const CString& strSubKey, const CString& strValueName);
