// Whether the registry holds what a REGEDIT4 text of the exporter describes: after an import, it
// tells whether the data is back.
#pragma once

#include "afx.h"

// TRUE when every key of the text exists and holds each of the text's values with its type and
// its data. The text must be in the exporter's forms (quoted text, "dword:", "hex:", "hex(N):"
// with its continuations); anything else, and a key or value that is missing or differs, gives
// FALSE. A text without blocks (the header alone, or nothing) describes nothing and gives TRUE.
BOOL IsRegTextPresent(const CString& strText);
