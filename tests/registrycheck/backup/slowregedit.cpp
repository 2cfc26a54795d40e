// Stands in for regedit.exe in the restore tests (built as regedit.exe into a folder that the
// tests name as SystemRoot): waits a while before the import, so that what other restores and
// other processes do meanwhile shows, then lets the real regedit.exe import.
#include <windows.h>

#include <string>

int main()
{
    Sleep(3000);
    char szWindows[MAX_PATH];
    UINT nLength = GetWindowsDirectoryA(szWindows, MAX_PATH);
    std::string strWindows(szWindows, nLength);
    SetEnvironmentVariableA("SystemRoot", strWindows.c_str());

    // The arguments as they came, after the program's own name.
    const char* pszArguments = GetCommandLineA();
    bool bQuoted = *pszArguments == '"';
    for (++pszArguments; *pszArguments != '\0'; ++pszArguments) {
        if (bQuoted ? *pszArguments == '"' : *pszArguments == ' ') {
            ++pszArguments;
            break;
        }
    }
    std::string strCommand = "\"" + strWindows + "\\regedit.exe\" " + pszArguments;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(NULL, &strCommand[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return 1;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD dwExitCode = 1;
    GetExitCodeProcess(pi.hProcess, &dwExitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<int>(dwExitCode);
}
