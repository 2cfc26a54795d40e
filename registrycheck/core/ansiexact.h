// Whether what the ANSI registry calls read is exactly what the registry holds.
//
// The registry stores names and texts in UTF-16; the ANSI calls convert them to the code page, so
// a character outside it comes back as "?", one with a look-alike comes back as the look-alike
// ("A" for "Ā", which then names another value), a NUL inside a name cuts it when the name is used
// again, and a string value of odd byte length loses its last byte. Acting on such a reading
// deletes or reports something other than what the registry holds.
//
// How each kind of caller uses it:
// - The exporter reads each value and subkey name once, through the wide calls, and makes the
//   ANSI text itself: WideNameToAnsi and WideDataToAnsi give what the ANSI calls would have given,
//   or FALSE when that would not be exactly what the registry holds.
// - The checkers and managers must not add registry calls per visited entry of a walk. Only for
//   an entry they are about to report or act on do they check it once by name, on the open
//   parent key: IsAnsiExactValue (name and data) or IsAnsiExactSubKey (name).
// - IsAnsiSameName and IsAnsiSameData make no registry call, for a caller that holds both
//   readings already; WideToAnsiExact, none either, for a wide text that the ANSI calls must
//   name (the program's own path).
#pragma once

#include "afx.h"

#include <string>

// TRUE when the ANSI name is exactly the wide one: neither holds a NUL, and the code page
// converts each into the other unchanged.
BOOL IsAnsiSameName(const char* pszAnsi, DWORD cchAnsi, const WCHAR* pszWide, DWORD cchWide);

// The ANSI form of a wide text (a name, a path) for the ANSI calls; FALSE when that form is not
// exactly the text, and the ANSI calls would name something else.
BOOL WideToAnsiExact(const WCHAR* pszWide, DWORD cchWide, CString& strAnsi);

// TRUE when the ANSI reading of a value's data is exactly the wide reading. Strings (REG_SZ,
// REG_EXPAND_SZ, REG_MULTI_SZ) compare as texts, NULs inside included, and need an even number of
// wide bytes; data of any other type compares byte for byte.
BOOL IsAnsiSameData(DWORD dwType, const BYTE* pAnsi, DWORD cbAnsi, const BYTE* pWide,
                    DWORD cbWide);

// The wide name that an ANSI name given by a caller stands for, when it stands for exactly one.
BOOL AnsiNameToWide(LPCSTR pszName, std::wstring& strWideName);

// The ANSI form of a wide value or subkey name, as the ANSI calls give it; FALSE when that form
// is not exactly the name (a character outside the code page or written as a look-alike, a NUL
// inside).
BOOL WideNameToAnsi(const WCHAR* pszWide, DWORD cchWide, std::string& strAnsi);

// The data that the ANSI calls give for a value's wide data: strings (REG_SZ, REG_EXPAND_SZ,
// REG_MULTI_SZ) converted, NULs inside included, other types unchanged. FALSE when that is not
// exactly the data: a text the code page does not carry exactly, a string of odd byte length.
BOOL WideDataToAnsi(DWORD dwType, const BYTE* pWide, DWORD cbWide, std::string& ansi);

// The value pszName of an open key, with the type and data that the ANSI calls gave, checked
// against one wide read of the value that the name stands for.
BOOL IsAnsiExactValueData(HKEY hKey, LPCSTR pszName, DWORD dwType, const BYTE* pData,
                          DWORD cbData);

// The value pszName of an open key: reads it through both kinds of call and compares name, type
// and data. FALSE as well when it cannot be read.
BOOL IsAnsiExactValue(HKEY hKey, LPCSTR pszName);

// TRUE when the value name pszName of an open key stands for a value that exists under exactly
// that name (one wide query of its existence).
BOOL IsAnsiExactValueName(HKEY hKey, LPCSTR pszName);

// TRUE when the subkey name pszName of an open key stands for a subkey that exists under exactly
// that name (one wide open, closed again at once).
BOOL IsAnsiExactSubKey(HKEY hKey, LPCSTR pszName);
