#include "managerfixture.h"

#include <gtest/gtest.h>

namespace managertest
{
const char kBhoKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";
const char kExtensionsKey[] = "SOFTWARE\\Microsoft\\Internet Explorer\\Extensions";
const char kToolbarKey[] = "SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar";
const char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

std::string CopyStandIn(testsupport::FileFixture& files, const std::string& strFileName)
{
    std::string strSource = testsupport::ModuleFolder() + "\\" + strFileName;
    std::string strTarget = files.Folder("stand in") + "\\" + strFileName;
    EXPECT_TRUE(CopyFileA(strSource.c_str(), strTarget.c_str(), FALSE)) << strSource;
    return strTarget;
}

CommandRecord::CommandRecord(testsupport::FileFixture& files)
    : m_strPath(files.Path("command record.txt"))
{
    DeleteFileA(m_strPath.c_str());
    SetEnvironmentVariableA("CLEARWELL_TEST_RECORD", m_strPath.c_str());
}

CommandRecord::~CommandRecord()
{
    SetEnvironmentVariableA("CLEARWELL_TEST_RECORD", NULL);
}

std::string CommandRecord::Wait() const
{
    // The programs are started without waiting: poll, but never for ever.
    ULONGLONG ullDeadline = GetTickCount64() + 30000;
    while (!testsupport::FileExists(m_strPath)) {
        if (GetTickCount64() > ullDeadline)
            return std::string();
        Sleep(10);
    }
    return testsupport::ReadFile(m_strPath);
}
}
