// Writing a whole session file of the backup engine, for callers that
// must know that every byte reached it.
#pragma once

#include "afx.h"

// Creates or replaces the file and writes all of the bytes; with bFlush they are on the disk
// before it returns. FALSE when the file cannot be created or any byte was not written.
BOOL WriteWholeFile(const CString& strPath, DWORD dwDesiredAccess, const void* pData,
                    DWORD dwLength, BOOL bFlush);
