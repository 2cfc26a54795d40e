#include "backup/backupmanager.h"
#include "backup/backupvalueaction.h"

#include "backuptest.h"
#include "filefixture.h"
#include "regfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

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

std::wstring Widen(const std::string& str)
{
    return std::wstring(str.begin(), str.end());
}

// One run of the program beside this one, or of strProgram: its report, after it has ended. With
// nKillAfter, the program is killed as soon as that many lines of its report have come.
std::string RunProgram(const std::string& strArguments, const std::wstring& strProgram = L"",
                       int nKillAfter = -1)
{
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hRead = NULL;
    HANDLE hWrite = NULL;
    if (!CreatePipe(&hRead, &hWrite, &sa, 0))
        return "no pipe";
    SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hWrite;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::wstring strPath =
        strProgram.empty() ? Widen(ModuleFolder() + "\\backuprun.exe") : strProgram;
    std::wstring strCommand = L"\"" + strPath + L"\" " + Widen(strArguments);
    PROCESS_INFORMATION pi = {};
    BOOL bStarted = CreateProcessW(NULL, &strCommand[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
    CloseHandle(hWrite);
    std::string strOutput;
    if (bStarted) {
        char szBuffer[4096];
        DWORD dwRead = 0;
        while (ReadFile(hRead, szBuffer, sizeof(szBuffer), &dwRead, NULL) && dwRead > 0) {
            strOutput.append(szBuffer, dwRead);
            if (nKillAfter >= 0 &&
                std::count(strOutput.begin(), strOutput.end(), '\n') >= nKillAfter) {
                TerminateProcess(pi.hProcess, 1);
                break;
            }
        }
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

// The descriptions of the records that a session file holds; "no file" when it does not load.
std::vector<std::string> StoredRecords(const CString& strFileName)
{
    CBackupSession session(strFileName);
    if (!session.Load(BackupFolder().c_str()))
        return {"no file"};
    std::vector<std::string> records;
    for (CBackupAction* pAction : session.GetActions())
        records.push_back(pAction->GetDescription().GetString());
    return records;
}

size_t CountLines(const std::string& strReport, const std::string& strLine)
{
    size_t nCount = 0;
    for (size_t nPos = strReport.find(strLine); nPos != std::string::npos;
         nPos = strReport.find(strLine, nPos + 1))
        ++nCount;
    return nCount;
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

TEST_F(BackupManagerTest, CurrentSessionFileFollowsEveryChange)
{
    backuptest::PrivateTempFolder temp;
    std::string strKey = UniqueKey("manager");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey + "\\Doomed", "a", "b"),
                       Sz(HKEY_CURRENT_USER, strKey, "v", "w"),
                       Key(HKEY_CURRENT_USER, strKey + "\\Stuck\\Z")};
    backuptest::DeniedKey denied(HKEY_CURRENT_USER, strKey + "\\Stuck\\Z");
    const std::string strKeyRecord = "KEY:HKCU\\" + strKey + "\\Doomed";
    const std::string strValueRecord = "VALUE: v (HKCU\\" + strKey + ")";

    CBackupManager* pManager = GetBackupManager();
    CBackupSession* pSession = pManager->GetCurrentSession();
    const CString strFile = pSession->GetFileName();
    EXPECT_FALSE(FileExists(BackupFolder() + "\\" + strFile.GetString()));
    ASSERT_TRUE(pManager->DeleteKey(HKEY_CURRENT_USER, strKey.c_str(), "Doomed"));
    EXPECT_EQ(std::vector<std::string>{strKeyRecord}, StoredRecords(strFile));
    ASSERT_TRUE(pManager->DeleteValue(HKEY_CURRENT_USER, strKey.c_str(), "v"));
    EXPECT_EQ((std::vector<std::string>{strKeyRecord, strValueRecord}), StoredRecords(strFile));

    // A deletion that removes nothing (its one subkey denies access) takes its record out again.
    EXPECT_FALSE(pManager->DeleteKey(HKEY_CURRENT_USER, strKey.c_str(), "Stuck"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, strKey + "\\Stuck"));
    EXPECT_EQ((std::vector<std::string>{strKeyRecord, strValueRecord}), StoredRecords(strFile));
    size_t nRecordBytes = 0;
    for (CBackupAction* pAction : pSession->GetActions())
        nRecordBytes += 12 + pAction->GetDescription().GetLength() +
                        pAction->GetRegText().GetLength();
    EXPECT_EQ(20 + nRecordBytes, ReadFile(BackupFolder() + "\\" + strFile.GetString()).size());

    // Restored actions leave the file; the last one takes the file with it.
    CBackupAction* pFirst = pSession->GetActions().front();
    ASSERT_TRUE(pFirst->Restore());
    delete pFirst;
    EXPECT_EQ(std::vector<std::string>{strValueRecord}, StoredRecords(strFile));
    CBackupAction* pLast = pSession->GetActions().back();
    ASSERT_TRUE(pLast->Restore());
    delete pLast;
    EXPECT_FALSE(FileExists(BackupFolder() + "\\" + strFile.GetString()));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey, "v"));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey + "\\Doomed", "a"));
}

TEST_F(BackupManagerTest, DeletionWhoseRecordCannotBeStoredDoesNotHappen)
{
    std::string strKey = UniqueKey("manager");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey, "v", "x")};

    // The current session's file cannot be made: a folder stands in its place.
    CBackupManager* pManager = GetBackupManager();
    MakeFolders(BackupFolder() + "\\" + pManager->GetCurrentSession()->GetFileName().GetString());
    EXPECT_FALSE(pManager->DeleteValue(HKEY_CURRENT_USER, strKey.c_str(), "v"));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey, "v"));
    EXPECT_EQ(0u, pManager->GetCurrentSession()->GetActionCount());

    // Copies of the program where no backup folder can be written. (Wine starts no program whose
    // path has 260 characters or more, the other such place.)
    struct PlaceCase
    {
        const char* pszCase;
        std::wstring strFolder;  // below the fixture's folder
        bool bBackupIsAFile;
    };
    const PlaceCase cases[] = {
        {"backup folder is a file", L"file", true},
        {"folder outside the code page", L"\u65e5\u672c", false},
    };
    FileFixture files("copies");
    const bool bDriveBackup = FileExists("C:\\Backup");
    for (const PlaceCase& test : cases) {
        SCOPED_TRACE(test.pszCase);
        std::wstring strFolder = Widen(files.Root()) + L"\\" + test.strFolder;
        std::wstring strProgram = strFolder + L"\\backuprun.exe";
        CreateDirectoryW(strFolder.c_str(), NULL);
        ASSERT_TRUE(
            CopyFileW(Widen(ModuleFolder() + "\\backuprun.exe").c_str(), strProgram.c_str(), FALSE));
        if (test.bBackupIsAFile)
            WriteFile(files.Root() + "\\file\\Backup", "not a folder");

        EXPECT_EQ("deleted 0\n", RunProgram("value " + strKey + " v", strProgram));
        EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey, "v"));
        EXPECT_EQ(bDriveBackup, FileExists("C:\\Backup"));

        // The fixture's own deletion cannot name what lies outside the code page.
        DeleteFileW(strProgram.c_str());
        DeleteFileW((strFolder + L"\\Backup").c_str());
        RemoveDirectoryW((strFolder + L"\\Backup").c_str());
        RemoveDirectoryW(strFolder.c_str());
    }
}

TEST_F(BackupManagerTest, KilledRepairRunLeavesEveryDeletionRestorable)
{
    const int nValues = 300;
    struct Round
    {
        int nKillAfter;
        std::string strKey;
        std::string strReport;
    };
    std::vector<Round> rounds{{1, "", ""}, {97, "", ""}, {213, "", ""}};
    RegFixture fixture;
    for (Round& round : rounds) {
        round.strKey = UniqueKey("killed");
        for (int n = 0; n < nValues; ++n)
            fixture.Add(Dword(HKEY_CURRENT_USER, round.strKey, "v" + std::to_string(n), n));
        round.strReport = RunProgram("values " + round.strKey + " " + std::to_string(nValues),
                                     L"", round.nKillAfter);
    }

    // The next start loads a session of each killed run.
    std::string strSessions = RunProgram("");
    EXPECT_EQ(rounds.size(), CountLines(strSessions, "session "));
    std::set<std::string> texts;
    for (const std::string& strFile : SessionFiles()) {
        CBackupSession session(strFile.c_str());
        ASSERT_TRUE(session.Load(BackupFolder().c_str())) << strFile;
        for (CBackupAction* pAction : session.GetActions())
            texts.insert(std::string(pAction->GetRegText().GetString(),
                                     pAction->GetRegText().GetLength()));
    }
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.nKillAfter);
        size_t nReported = CountLines(round.strReport, "deleted 1");
        EXPECT_GE(nReported, static_cast<size_t>(round.nKillAfter));
        int nDeleted = 0;
        for (int n = 0; n < nValues; ++n) {
            std::string strName = "v" + std::to_string(n);
            if (ValueExists(HKEY_CURRENT_USER, round.strKey, strName))
                continue;
            ++nDeleted;
            char szData[16];
            snprintf(szData, sizeof(szData), "%08x", n);
            EXPECT_EQ(1u, texts.count("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + round.strKey +
                                      "]\r\n\"" + strName + "\"=dword:" + szData + "\r\n\r\n"))
                << strName;
        }
        EXPECT_GE(static_cast<size_t>(nDeleted), nReported);
        EXPECT_LT(nDeleted, nValues);
    }
}

TEST_F(BackupManagerTest, OnlyFilesNamedBkpAreSessions)
{
    struct NameCase
    {
        const char* pszName;
        bool bSession;
    };
    const NameCase cases[] = {
        {"good.bkp", true}, {"UPPER.BKP", true}, {"other.bkpx", false},
        {"long name.bkp2", false}, {"copy.bkp.old", false},
    };
    MakeFolders(BackupFolder());
    std::string strExpected;
    for (const NameCase& test : cases) {
        CBackupSession session(test.pszName);
        session.AddAction(new CBackupValueAction());
        ASSERT_TRUE(session.Save(BackupFolder().c_str())) << test.pszName;
    }
    std::string strReport = RunProgram("");
    for (const NameCase& test : cases)
        EXPECT_EQ(test.bSession ? 1u : 0u,
                  CountLines(strReport, std::string("session ") + test.pszName + " 1\n"))
            << test.pszName;
    EXPECT_EQ(2u, CountLines(strReport, "session "));
}
