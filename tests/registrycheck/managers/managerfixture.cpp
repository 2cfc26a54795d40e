#include "managerfixture.h"

#include "backup/backupmanager.h"

#include <gtest/gtest.h>

namespace managertest
{
// Paths below a hive root, without a leading backslash; kRunKey is opened under both
// HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER.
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
    // FALSE overwrites a copy already in the folder; a failed copy is reported, but the path is
    // still returned.
    EXPECT_TRUE(CopyFileA(strSource.c_str(), strTarget.c_str(), FALSE)) << strSource;
    return strTarget;
}

CommandRecord::CommandRecord(testsupport::FileFixture& files)
    : m_strPath(files.Path("command record.txt"))
{
    // Otherwise a record from an earlier start would satisfy Wait at once.
    DeleteFileA(m_strPath.c_str());
    SetEnvironmentVariableA("CLEARWELL_TEST_RECORD", m_strPath.c_str());
}

CommandRecord::~CommandRecord()
{
    // Programs started after this point write no record.
    SetEnvironmentVariableA("CLEARWELL_TEST_RECORD", NULL);
}

std::string CommandRecord::Wait() const
{
    // The programs are started without waiting: poll, but never for ever.
    ULONGLONG ullDeadline = GetTickCount64() + 30000;
    while (!testsupport::FileExists(m_strPath)) {
        // After 30 seconds without the file the caller gets an empty string, which its own
        // comparison then reports.
        if (GetTickCount64() > ullDeadline)
            return std::string();
        Sleep(10);
    }
    return testsupport::ReadFile(m_strPath);
}

size_t ActionCount()
{
    return GetBackupManager()->GetCurrentSession()->GetActions().size();
}

bool RestoreNewest()
{
    CBackupActionList& actions = GetBackupManager()->GetCurrentSession()->GetActions();
    if (actions.empty())
        return false;
    CBackupAction* pAction = actions.back();
    // The restore file has one fixed name in the temporary folder, which every test program of
    // the prefix shares: a folder of this restore's own keeps parallel restores apart.
    testsupport::FileFixture files("restore");
    std::string strTemp = files.Folder("temp");
    char szOldTmp[MAX_PATH] = "";
    char szOldTemp[MAX_PATH] = "";
    GetEnvironmentVariableA("TMP", szOldTmp, MAX_PATH);
    GetEnvironmentVariableA("TEMP", szOldTemp, MAX_PATH);
    // Both variables point at the private folder only for the call and are put back right after
    // it.
    SetEnvironmentVariableA("TMP", strTemp.c_str());
    SetEnvironmentVariableA("TEMP", strTemp.c_str());
    BOOL bRestored = pAction->Restore();
    // A variable that was unset before, and so read as an empty buffer, is removed again rather
    // than set to an empty value.
    SetEnvironmentVariableA("TMP", szOldTmp[0] ? szOldTmp : NULL);
    SetEnvironmentVariableA("TEMP", szOldTemp[0] ? szOldTemp : NULL);
    if (!bRestored)
        return false;
    // Only a successful restore lets the action go; a failed one is left in the session.
    delete pAction;
    return true;
}

std::vector<testsupport::RegSnapshotKey> WithoutKey(std::vector<testsupport::RegSnapshotKey> keys,
                                                    const std::string& strPath)
{
    // The trailing backslash makes the prefix match only descendants: CwExt Removed\Sub goes,
    // while CwExt Removed2 stays.
    std::string strBelow = strPath + "\\";
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [&](const testsupport::RegSnapshotKey& key) {
                                  return lstrcmpiA(key.strPath.c_str(), strPath.c_str()) == 0 ||
                                         _strnicmp(key.strPath.c_str(), strBelow.c_str(),
                                                   strBelow.size()) == 0;
                              }),
               keys.end());
    return keys;
}

std::vector<testsupport::RegSnapshotKey> WithoutValue(
    std::vector<testsupport::RegSnapshotKey> keys, const std::string& strName)
{
    for (testsupport::RegSnapshotKey& key : keys) {
        // Only the root key, whose path is empty, holds the value to drop; keys below it keep
        // values of the same name.
        if (!key.strPath.empty())
            continue;
        auto& values = key.values;
        values.erase(std::remove_if(values.begin(), values.end(),
                                    [&](const std::pair<std::string, testsupport::RegValueData>&
                                            value) {
                                        return lstrcmpiA(value.first.c_str(), strName.c_str()) == 0;
                                    }),
                     values.end());
    }
    return keys;
}
}
