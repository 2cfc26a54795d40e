// Reads a registry value into a fixed buffer, as every checker does.
#pragma once

#include "afx.h"

// Value data read through buffers larger than this are never asked for.
const DWORD VALUE_BUFFER_SIZE = 260;

// Reads the value (empty name: the default value) of an open key into a buffer of dwBufferSize
// bytes (at most VALUE_BUFFER_SIZE; a larger size is refused with FALSE). FALSE when the value is
// absent or its data, a string's terminating NUL counted, do not fit. The text is the data up to the first NUL and never beyond
// the bytes returned, so that data stored without a terminator is not overrun.
BOOL ReadValueText(HKEY hKey, const CString& strValueName, DWORD dwBufferSize, CString& strText,
                   DWORD& dwType);

// The same for a value of the subkey strSubKey of hKey, opened for the read only. FALSE as well
// when the subkey does not open.
BOOL ReadSubKeyValueText(HKEY hKey, const CString& strSubKey, const CString& strValueName,
                         DWORD dwBufferSize, CString& strText, DWORD& dwType);

// TRUE when HKEY_CLASSES_ROOT\strKey exists (it is closed again at once).
BOOL IsClassesKeyExist(const CString& strKey);
