// Fixtures of the backup tests: keys that deny access, a private temporary folder for restores.
#pragma once

#include "filefixture.h"

#include <windows.h>

#include <string>

namespace backuptest
{
// Gives the key an access list that lets everybody do only dwAllowed (by default nothing: nobody
// may open it) until destroyed.
class DeniedKey
{
public:
    DeniedKey(HKEY hRoot, const std::string& strKey, DWORD dwAllowed = 0);
    ~DeniedKey();
    DeniedKey(const DeniedKey&) = delete;
    DeniedKey& operator=(const DeniedKey&) = delete;

private:
    HKEY m_hKey;
};

// The Unix path of a file of the prefix, through Wine's own mapping; empty outside Wine.
std::string UnixPath(const std::string& strPath);

// Runs a program of the host system, whose end is not seen through its handle; TRUE once
// bDone holds (polled for up to thirty seconds).
template <typename Done>
bool RunOnHost(std::string strCommand, Done bDone)
{
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(NULL, &strCommand[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    for (int nTry = 0; nTry < 3000; ++nTry) {
        if (bDone())
            return true;
        Sleep(10);
    }
    return false;
}

// Points TMP and TEMP at a folder of its own, with a space in its name, so that restores of
// parallel test processes never share the restore file; puts them back when destroyed.
class PrivateTempFolder
{
public:
    PrivateTempFolder();
    ~PrivateTempFolder();
    const std::string& Path() const { return m_files.Root(); }
    // The restore file, once a restore has made it (polled for up to ten seconds): its import is
    // about to start.
    std::string WaitForRestoreFile() const;

private:
    testsupport::FileFixture m_files;
    std::string m_strOldTmp;
    std::string m_strOldTemp;
};
}
