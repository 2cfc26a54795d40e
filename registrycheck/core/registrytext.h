// Registry data read as text, the two ways the managers read it: into a fixed buffer of 260
// bytes, or whole into a buffer sized from what the registry reported.
#pragma once

#include "afx.h"

// The bytes up to the first NUL, never beyond dwSize.
CString DataToText(const BYTE* pData, DWORD dwSize);

// Reads a value of any type into a 260-byte buffer. FALSE, with strText unchanged, when the value
// is absent or does not fit.
BOOL ReadFixedText(HKEY hKey, LPCTSTR pszValueName, CString& strText);

// Reads a value into a zero-filled buffer of dwSize bytes. FALSE, with strText unchanged, when the
// read fails (also when the value has grown since its size was taken).
BOOL ReadSizedText(HKEY hKey, LPCTSTR pszValueName, DWORD dwSize, CString& strText);
