// Whether the registry holds what a REGEDIT4 text of the exporter describes: after an import, it
// tells whether the data is back.
#pragma once

#include "afx.h"

#include <string>
#include <vector>

// One value line of a text: its name (empty for the default value), type and data.
struct CRegTextValue
{
    std::string strName;
    DWORD dwType;
    std::vector<BYTE> data;
};

// One key block of a text: the key's root and its path below the root (empty for the root
// itself), with the block's values in their order.
struct CRegTextBlock
{
    HKEY hRoot = NULL;
    std::string strPath;
    std::vector<CRegTextValue> values;
};

// The key blocks of a text in the exporter's forms, after its "REGEDIT4" header; FALSE for
// anything else (also for a text without the header).
BOOL ParseRegText(const CString& strText, std::vector<CRegTextBlock>& blocks);

// TRUE when every key of the text exists and holds each of the text's values with its type and
// its data. The text must be in the exporter's forms (quoted text, "dword:", "hex:", "hex(N):"
// with its continuations); anything else, and a key or value that is missing or differs, gives
// FALSE. A text without blocks (the header alone, or nothing) describes nothing and gives TRUE.
BOOL IsRegTextPresent(const CString& strText);
