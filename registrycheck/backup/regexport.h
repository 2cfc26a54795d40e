// REGEDIT4 export of registry keys and values: the text that a restore hands back to regedit.exe.
// The exporter only reads the registry, and only ever appends to its caller's text.
#pragma once

#include "afx.h"

// Appends the REGEDIT4 text of one value (pszValueName given; "" is the default value) or of one
// key (pszValueName NULL), with all keys below it when bRecursive. TRUE only when everything that
// the registry holds there was written, and written so that regedit gives back exactly that:
// every name and text is read once through the wide calls and written only when its ANSI text is
// exactly it; a registry link anywhere in the tree (never followed) and a key path longer than the
// registry opens by path fail the export.
// Nothing is appended when the start key does not open; a value export appends all or nothing;
// a failed key export may leave the whole blocks before the failure behind.
BOOL ExportRegistry(HKEY hRoot, const CString& strKeyPath, LPCTSTR pszValueName, BOOL bRecursive,
                    CString* pOutput, BOOL bHeader);

// Appends the block of one key and, when bRecursive, the blocks of all keys below it in
// depth-first pre-order, each block whole or not at all. A key that denies access is passed over.
BOOL ExportRegKey(CString* pOutput, HKEY hRoot, const CString& strKeyPath, BOOL bRecursive);

// One value line with its CR LF; empty when the value has no REGEDIT4 form that reads back the
// same (a name holding a line break).
CString FormatRegValue(LPCTSTR pszName, DWORD dwNameLength, const BYTE* pData, DWORD dwDataLength,
                       DWORD dwType);

// The predefined key whose name, without its backslash, is the nLength characters at pszName, as
// a key line spells it; NULL for any other text.
HKEY FindRegRoot(const char* pszName, size_t nLength);

BOOL AppendRegText(CString* pOutput, LPCTSTR pszText, int nLength);
