// Fixtures of the backup tests: keys that deny access, a private temporary folder for restores.
#pragma once

#include "filefixture.h"

#include <windows.h>

#include <string>

namespace backuptest
{
// Gives the key an empty access list (nobody may open it) until destroyed.
class DeniedKey
{
public:
    DeniedKey(HKEY hRoot, const std::string& strKey);
    ~DeniedKey();
    DeniedKey(const DeniedKey&) = delete;
    DeniedKey& operator=(const DeniedKey&) = delete;

private:
    HKEY m_hKey;
};

// Points TMP and TEMP at a folder of its own, with a space in its name, so that restores of
// parallel test processes never share the restore file; puts them back when destroyed.
class PrivateTempFolder
{
public:
    PrivateTempFolder();
    ~PrivateTempFolder();
    const std::string& Path() const { return m_files.Root(); }

private:
    testsupport::FileFixture m_files;
    std::string m_strOldTmp;
    std::string m_strOldTemp;
};
}
