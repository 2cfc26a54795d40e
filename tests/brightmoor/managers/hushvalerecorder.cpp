// Stands in for Hush Vale: records how it was started (its command line, then its current folder,
// one per line) in "<its own path>.log" and ends. A copy planted where it must not be started
// leaves its log there if it is.
#include <windows.h>

#include <string>
#include <vector>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR lpCmdLine, int)
{
    std::vector<char> vcPath(MAX_PATH);
    while (GetModuleFileNameA(NULL, vcPath.data(), static_cast<DWORD>(vcPath.size())) >= vcPath.size())
        vcPath.resize(vcPath.size() * 2);
    std::vector<char> vcFolder(GetCurrentDirectoryA(0, NULL) + 1);
    GetCurrentDirectoryA(static_cast<DWORD>(vcFolder.size()), vcFolder.data());

    std::string strLog = std::string(lpCmdLine) + "\n" + vcFolder.data() + "\n";
    std::string strLogPath = std::string(vcPath.data()) + ".log";
    HANDLE hFile = CreateFileA(strLogPath.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return 1;
    DWORD dwWritten = 0;
    WriteFile(hFile, strLog.data(), static_cast<DWORD>(strLog.size()), &dwWritten, NULL);
    CloseHandle(hFile);
    return 0;
}
