/*
 * Writes one buffer as a whole file, flushed on request.
 */
#include "filewrite.h"

BOOL WriteWholeFile(const CString& strPath, DWORD dwDesiredAccess, const void* pData,
                    DWORD dwLength, BOOL bFlush)
{
    // CREATE_ALWAYS empties any existing file; other processes may only read it while it is open.
    HANDLE hFile = CreateFileA(strPath, dwDesiredAccess, FILE_SHARE_READ, NULL, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD dwWritten = 0;
    BOOL bWritten = WriteFile(hFile, pData, dwLength, &dwWritten, NULL) && dwWritten == dwLength &&
                    (!bFlush || FlushFileBuffers(hFile));
    // A failed close also fails the whole write.
    if (!CloseHandle(hFile))
        bWritten = FALSE;
    return bWritten;
}
