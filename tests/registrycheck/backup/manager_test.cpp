#include "backup/backupmanager.h"

#include "backuptest.h"
#include "filefixture.h"
#include "regfixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace testsupport;

namespace
{
std::string BackupFolder()
{
    return ModuleFolder() + "\\Backup";
}

// The session files of the backup folder.
std::set<std::string> SessionFiles()
{
    std::set<std::string> files;
    WIN32_FIND_DATAA findData;
    HANDLE hFind = FindFirstFileA((BackupFolder() + "\\*.bkp").c_str(), &findData);
    if (hFind == INVALID_HANDLE_VALUE)
        return files;
    do {
        files.insert(findData.cFileName);
    } while (FindNextFileA(hFind, &findData));
    FindClose(hFind);
    return files;
}

// One run of the program beside this one: its report, after it has ended.
std::string RunProgram(const std::string& strArguments)
{
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hRead = NULL;
    HANDLE hWrite = NULL;
    if (!CreatePipe(&hRead, &hWrite, &sa, 0))
        return "no pipe";
    SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hWrite;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::string strCommand = "\"" + ModuleFolder() + "\\backuprun.exe\" " + strArguments;
    PROCESS_INFORMATION pi = {};
    BOOL bStarted = CreateProcessA(NULL, &strCommand[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
    CloseHandle(hWrite);
    std::string strOutput;
    if (bStarted) {
        char szBuffer[4096];
        DWORD dwRead = 0;
        while (ReadFile(hRead, szBuffer, sizeof(szBuffer), &dwRead, NULL) && dwRead > 0)
            strOutput.append(szBuffer, dwRead);
        WaitForSingleObject(pi.hProcess, 60000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    CloseHandle(hRead);
    // Line ends come back as they were written through the C runtime.
    std::string strReport;
    for (char ch : strOutput)
        if (ch != '\r')
            strReport += ch;
    return bStarted ? strReport : "not started";
}

class BackupManagerTest : public testing::Test
{
protected:
    void SetUp() override { DeleteTree(BackupFolder()); }
    void TearDown() override { DeleteTree(BackupFolder()); }
};
}

TEST_F(BackupManagerTest, FirstStartMakesTheFolderAndARunWithoutDeletionsNoFile)
{
    ASSERT_FALSE(FileExists(BackupFolder()));
    EXPECT_EQ("", RunProgram(""));
    EXPECT_TRUE(FileExists(BackupFolder()));
    EXPECT_TRUE(SessionFiles().empty());
    EXPECT_EQ("", RunProgram(""));
    EXPECT_TRUE(SessionFiles().empty());
}

TEST_F(BackupManagerTest, OneDeletionGivesOneFileThatLaterRunsList)
{
    std::string strKey = UniqueKey("manager");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey, "Tool", "C:\\tool.exe")};

    EXPECT_EQ("deleted 1\n", RunProgram("value " + strKey + " Tool"));
    EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, strKey, "Tool"));
    std::set<std::string> files = SessionFiles();
    ASSERT_EQ(1u, files.size());
    const std::string strFile = *files.begin();
    EXPECT_EQ(42u, strFile.size());

    CBackupSession session(strFile.c_str());
    ASSERT_TRUE(session.Load(BackupFolder().c_str()));
    ASSERT_EQ(1u, session.GetActionCount());
    CBackupAction* pAction = session.GetActions().front();
    EXPECT_EQ(1, pAction->GetType());
    EXPECT_EQ("VALUE: Tool (HKCU\\" + strKey + ")",
              std::string(pAction->GetDescription().GetString()));
    EXPECT_NE(-1, pAction->GetRegText().Find("\"Tool\"=\"C:\\\\tool.exe\""));

    EXPECT_EQ("session " + strFile + " 1\n", RunProgram(""));
    EXPECT_EQ("session " + strFile + " 1\n", RunProgram(""));
    EXPECT_EQ(files, SessionFiles());
}

TEST_F(BackupManagerTest, DamagedSessionFilesAreIgnoredAndKept)
{
    std::string strKey = UniqueKey("manager");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey, "v", "x")};
    ASSERT_EQ("deleted 1\n", RunProgram("value " + strKey + " v"));
    const std::string strGood = *SessionFiles().begin();

    const std::string strShort = "too short";
    std::string strKindTwo(20, '\0');
    strKindTwo[16] = 1;
    strKindTwo += std::string("\x02\0\0\0\0\0\0\0\0\0\0\0", 12);
    WriteFile(BackupFolder() + "\\x.bkp", strShort);
    WriteFile(BackupFolder() + "\\y.bkp", strKindTwo);
    MakeFolders(BackupFolder() + "\\z.bkp");

    EXPECT_EQ("session " + strGood + " 1\n", RunProgram(""));
    EXPECT_EQ(strShort, ReadFile(BackupFolder() + "\\x.bkp"));
    EXPECT_EQ(strKindTwo, ReadFile(BackupFolder() + "\\y.bkp"));
    EXPECT_EQ(4u, SessionFiles().size());
}

TEST_F(BackupManagerTest, FailedDeletionsKeepNoActionAndWriteNoFile)
{
    std::string strKey = UniqueKey("manager");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey + "\\K", "line\nbreak", "x"),
                       Sz(HKEY_CURRENT_USER, strKey + "\\K", "plain", "y")};
    std::vector<RegSnapshotKey> before = SnapshotTree(HKEY_CURRENT_USER, strKey);

    // The key holds a value without a safe backup: nothing of it is deleted.
    EXPECT_EQ("deleted 0\ndeleted 0\ndeleted 0\n",
              RunProgram("key " + strKey + " K value " + strKey + " missing key " + strKey + " Gone"));
    EXPECT_EQ(before, SnapshotTree(HKEY_CURRENT_USER, strKey));
    EXPECT_TRUE(SessionFiles().empty());
}

TEST_F(BackupManagerTest, KeepsTheActionOfAKeyDeletionStoppedHalfway)
{
    backuptest::PrivateTempFolder temp;
    std::string strKey = UniqueKey("manager");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey + "\\K\\A", "a", "1"),
                       Key(HKEY_CURRENT_USER, strKey + "\\K\\Z")};
    backuptest::DeniedKey denied(HKEY_CURRENT_USER, strKey + "\\K\\Z");

    CBackupManager* pManager = GetBackupManager();
    EXPECT_EQ(BackupFolder(), std::string(pManager->GetFolder().GetString()));
    CBackupSession* pSession = pManager->GetCurrentSession();
    UINT nActions = pSession->GetActionCount();
    EXPECT_FALSE(pManager->DeleteKey(HKEY_CURRENT_USER, strKey.c_str(), "K"));
    ASSERT_EQ(nActions + 1, pSession->GetActionCount());
    ASSERT_FALSE(KeyExists(HKEY_CURRENT_USER, strKey + "\\K\\A"));

    CBackupAction* pAction = pSession->GetActions().back();
    EXPECT_EQ("KEY:HKCU\\" + strKey + "\\K", std::string(pAction->GetDescription().GetString()));
    ASSERT_TRUE(pAction->Restore());
    delete pAction;
    EXPECT_EQ(nActions, pSession->GetActionCount());
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey + "\\K\\A", "a"));
}

TEST_F(BackupManagerTest, DeletionsJoinTheCurrentSessionAndRestore)
{
    backuptest::PrivateTempFolder temp;
    std::string strKey = UniqueKey("manager");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey + "\\Doomed", "a", "b"),
                       Dword(HKEY_CURRENT_USER, strKey + "\\Doomed\\Sub", "d", 7),
                       Sz(HKEY_CURRENT_USER, strKey, "v", "w")};
    std::vector<RegSnapshotKey> before = SnapshotTree(HKEY_CURRENT_USER, strKey);

    CBackupManager* pManager = GetBackupManager();
    CBackupSession* pSession = pManager->GetCurrentSession();
    UINT nActions = pSession->GetActionCount();
    ASSERT_TRUE(pManager->DeleteKey(HKEY_CURRENT_USER, strKey.c_str(), "Doomed"));
    ASSERT_TRUE(pManager->DeleteValue(HKEY_CURRENT_USER, strKey.c_str(), "v"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, strKey + "\\Doomed"));
    EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, strKey, "v"));
    EXPECT_FALSE(pManager->DeleteValue(HKEY_CURRENT_USER, strKey.c_str(), "v"));
    ASSERT_EQ(nActions + 2, pSession->GetActionCount());

    while (pSession->GetActionCount() > nActions) {
        CBackupAction* pAction = pSession->GetActions().back();
        ASSERT_TRUE(pAction->Restore());
        delete pAction;
    }
    EXPECT_EQ(before, SnapshotTree(HKEY_CURRENT_USER, strKey));
}
