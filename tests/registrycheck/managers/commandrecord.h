// Shared by the stand-in programs: writes this process's command line to the file named by
// CLEARWELL_TEST_RECORD. Written beside and then moved into place, so that a test polling for
// the file never reads half of it.
#pragma once

#include <windows.h>

#include <string.h>

inline void RecordCommandLine()
{
    char szRecord[MAX_PATH];
    DWORD dwLength = GetEnvironmentVariableA("CLEARWELL_TEST_RECORD", szRecord, MAX_PATH);
    if (dwLength == 0 || dwLength >= MAX_PATH - 4)
        return;
    char szPartial[MAX_PATH];
    lstrcpyA(szPartial, szRecord);
    lstrcatA(szPartial, ".tmp");

    HANDLE hFile = CreateFileA(szPartial, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    LPCSTR pszCommandLine = GetCommandLineA();
    DWORD dwWritten = 0;
    WriteFile(hFile, pszCommandLine, lstrlenA(pszCommandLine), &dwWritten, NULL);
    CloseHandle(hFile);
    MoveFileExA(szPartial, szRecord, MOVEFILE_REPLACE_EXISTING);
}
