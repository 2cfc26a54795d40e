#include "backup/backupmanager.h"
#include "backup/backupvalueaction.h"

#include "backuptest.h"
#include "filefixture.h"
#include "regfixture.h"
#include "targeterror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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

// One run of the program beside this one with --steps, which stops it between every two steps of
// a change of its session file: each stop is let go on, but the nKillAtStep-th (counted from 1)
// kills the program there. The number of stops seen.
int RunStepped(const std::string& strArguments, int nKillAtStep)
{
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hOutRead = NULL, hOutWrite = NULL, hInRead = NULL, hInWrite = NULL;
    if (!CreatePipe(&hOutRead, &hOutWrite, &sa, 0) || !CreatePipe(&hInRead, &hInWrite, &sa, 0))
        return -1;
    SetHandleInformation(hOutRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(hInWrite, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hOutWrite;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = hInRead;
    std::wstring strCommand =
        L"\"" + Widen(ModuleFolder() + "\\backuprun.exe") + L"\" --steps " + Widen(strArguments);
    PROCESS_INFORMATION pi = {};
    BOOL bStarted = CreateProcessW(NULL, &strCommand[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
    CloseHandle(hOutWrite);
    CloseHandle(hInRead);
    int nSteps = 0;
    if (bStarted) {
        std::string strOutput;
        char szBuffer[256];
        DWORD dwRead = 0;
        bool bKilled = false;
        while (!bKilled && ReadFile(hOutRead, szBuffer, sizeof(szBuffer), &dwRead, NULL) &&
               dwRead > 0) {
            strOutput.append(szBuffer, dwRead);
            for (size_t nEnd; !bKilled && (nEnd = strOutput.find('\n')) != std::string::npos;) {
                std::string strLine = strOutput.substr(0, nEnd);
                strOutput.erase(0, nEnd + 1);
                if (strLine.find("step") != 0)
                    continue;
                if (++nSteps == nKillAtStep) {
                    TerminateProcess(pi.hProcess, 1);
                    bKilled = true;
                } else {
                    DWORD dwWritten = 0;
                    WriteFile(hInWrite, "go\n", 3, &dwWritten, NULL);
                }
            }
        }
        WaitForSingleObject(pi.hProcess, 60000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    CloseHandle(hOutRead);
    CloseHandle(hInWrite);
    return bStarted ? nSteps : -1;
}

// The REGEDIT4 texts of every record of the backup folder's session files; each must load.
std::set<std::string> StoredTexts()
{
    std::set<std::string> texts;
    for (const std::string& strFile : SessionFiles()) {
        CBackupSession session(strFile.c_str());
        EXPECT_TRUE(session.Load(BackupFolder().c_str())) << strFile;
        for (CBackupAction* pAction : session.GetActions())
            texts.insert(std::string(pAction->GetRegText().GetString(),
                                     pAction->GetRegText().GetLength()));
    }
    return texts;
}

std::string DwordBackup(const std::string& strKey, int n)
{
    char szData[16];
    snprintf(szData, sizeof(szData), "%08x", n);
    return "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + strKey + "]\r\n\"v" + std::to_string(n) +
           "\"=dword:" + szData + "\r\n\r\n";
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

// A copy of the program that stays running and takes one command at a time (backuprun serve),
// for the steps of two or three copies in a fixed order; strOptions go before "serve".
class RunningCopy
{
public:
    explicit RunningCopy(const std::string& strOptions = std::string()) : m_pi()
    {
        SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
        HANDLE hChildIn = NULL;
        HANDLE hChildOut = NULL;
        if (!CreatePipe(&hChildIn, &m_hIn, &sa, 0))
            return;
        if (!CreatePipe(&m_hOut, &hChildOut, &sa, 0)) {
            CloseHandle(hChildIn);
            return;
        }
        SetHandleInformation(m_hIn, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(m_hOut, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = hChildIn;
        si.hStdOutput = hChildOut;
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::string strCommand =
            "\"" + ModuleFolder() + "\\backuprun.exe\" " + strOptions + " serve";
        if (!CreateProcessA(NULL, &strCommand[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &m_pi))
            m_pi.hProcess = NULL;
        CloseHandle(hChildIn);
        CloseHandle(hChildOut);
    }
    ~RunningCopy() { End(); }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // The copy's answer to the command, its lines without the closing "done".
    std::string Ask(const std::string& strCommand)
    {
        return Send(strCommand) ? Answer() : "not running";
    }

    // The command alone, for copies that work at the same time; Answer waits for its answer.
    bool Send(const std::string& strCommand)
    {
        std::string strLine = strCommand + "\n";
        DWORD dwWritten = 0;
        return m_pi.hProcess != NULL &&
               ::WriteFile(m_hIn, strLine.data(), static_cast<DWORD>(strLine.size()), &dwWritten,
                           NULL);
    }

    std::string Answer()
    {
        std::string strAnswer;
        for (;;) {
            size_t nDone = m_strRead.find("done\n");
            if (nDone != std::string::npos) {
                strAnswer = m_strRead.substr(0, nDone);
                m_strRead.erase(0, nDone + 5);
                return strAnswer;
            }
            char szBuffer[4096];
            DWORD dwRead = 0;
            if (!::ReadFile(m_hOut, szBuffer, sizeof(szBuffer), &dwRead, NULL) || dwRead == 0)
                return "ended: " + m_strRead;
            for (DWORD i = 0; i < dwRead; ++i)
                if (szBuffer[i] != '\r')
                    m_strRead += szBuffer[i];
        }
    }

    // The current session's file name.
    std::string CurrentFile()
    {
        std::string strAnswer = Ask("current");
        return strAnswer.size() > 50 ? strAnswer.substr(8, 42) : strAnswer;
    }

    // Ends the run as a user would: the copy finishes its session and exits.
    bool End()
    {
        if (m_hIn != NULL)
            CloseHandle(m_hIn);
        m_hIn = NULL;
        bool bEnded = false;
        if (m_pi.hProcess != NULL) {
            bEnded = WaitForSingleObject(m_pi.hProcess, 60000) == WAIT_OBJECT_0;
            CloseHandle(m_pi.hThread);
            CloseHandle(m_pi.hProcess);
            m_pi.hProcess = NULL;
        }
        if (m_hOut != NULL)
            CloseHandle(m_hOut);
        m_hOut = NULL;
        return bEnded;
    }

private:
    HANDLE m_hIn = NULL;
    HANDLE m_hOut = NULL;
    PROCESS_INFORMATION m_pi;
    std::string m_strRead;
};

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

namespace
{
// The keys k0 ... k<nCount-1> below strKey, one value each, for deletions by running copies.
void AddKeys(RegFixture& fixture, const std::string& strKey, int nCount)
{
    for (int n = 0; n < nCount; ++n)
        fixture.Add(Sz(HKEY_CURRENT_USER, strKey + "\\k" + std::to_string(n), "v", "x"));
}

// The records of the key deletions k<n> below strKey, in the order given.
std::vector<std::string> KeyRecords(const std::string& strKey, std::initializer_list<int> keys)
{
    std::vector<std::string> records;
    for (int n : keys)
        records.push_back("KEY:HKCU\\" + strKey + "\\k" + std::to_string(n));
    return records;
}

// The helper's words that delete keys k0 to k<nCount-1> of strKey, one action each.
std::string KeyDeletions(const std::string& strKey, int nCount)
{
    std::string strDeletions;
    for (int n = 0; n < nCount; ++n)
        strDeletions += "key " + strKey + " k" + std::to_string(n) + " ";
    return strDeletions;
}

std::vector<std::string> KeyRange(const std::string& strKey, int nFirst, int nLast)
{
    std::vector<std::string> records;
    for (int n = nFirst; n <= nLast; ++n)
        records.push_back("KEY:HKCU\\" + strKey + "\\k" + std::to_string(n));
    return records;
}

// The keys k0 ... k<nCount-1> of strKey that exist, as numbers.
std::vector<int> KeysPresent(const std::string& strKey, int nCount)
{
    std::vector<int> keys;
    for (int n = 0; n < nCount; ++n)
        if (KeyExists(HKEY_CURRENT_USER, strKey + "\\k" + std::to_string(n)))
            keys.push_back(n);
    return keys;
}

std::string Delete(RunningCopy& copy, const std::string& strKey, int nFirst, int nLast)
{
    std::string strAnswers;
    for (int n = nFirst; n <= nLast; ++n)
        strAnswers += copy.Ask("key " + strKey + " k" + std::to_string(n));
    return strAnswers;
}

std::string Deleted(int nCount)
{
    std::string strAnswers;
    for (int n = 0; n < nCount; ++n)
        strAnswers += "deleted 1\n";
    return strAnswers;
}

// Keys k0 ... k<nCount-1> of strKey, added to the fixture and deleted in one run: the one earlier
// session that this leaves, for running copies to list.
void StoreEarlierSession(RegFixture& fixture, const std::string& strKey, int nCount,
                         std::string* pstrFile)
{
    AddKeys(fixture, strKey, nCount);
    ASSERT_EQ(Deleted(nCount), RunProgram(KeyDeletions(strKey, nCount)));
    std::set<std::string> files = SessionFiles();
    ASSERT_EQ(1u, files.size());
    *pstrFile = *files.begin();
}
}

// The current session's file lies in the backup folder while its copy runs: a second copy must
// neither list it nor write to it, so that the first one's records all stay.
TEST_F(BackupManagerTest, ASecondCopyNeitherListsNorWritesTheFileOfAnotherCopysCurrentSession)
{
    backuptest::PrivateTempFolder temp;
    std::string strKey = UniqueKey("copies");
    RegFixture fixture;
    AddKeys(fixture, strKey, 16);

    RunningCopy a;
    const std::string strA = a.CurrentFile();
    ASSERT_EQ(42u, strA.size()) << strA;
    EXPECT_EQ(Deleted(3), Delete(a, strKey, 0, 2));
    EXPECT_EQ(KeyRange(strKey, 0, 2), StoredRecords(strA.c_str()));

    RunningCopy b;
    const std::string strB = b.CurrentFile();
    EXPECT_EQ("", b.Ask("sessions"));
    EXPECT_EQ("saved 0\n", b.Ask("rewrite " + strA));
    EXPECT_EQ(KeyRange(strKey, 0, 2), StoredRecords(strA.c_str()));

    EXPECT_EQ(Deleted(10), Delete(a, strKey, 3, 12));
    EXPECT_EQ(KeyRange(strKey, 0, 12), StoredRecords(strA.c_str()));
    EXPECT_EQ("no session\n", b.Ask("restore " + strA + " 0"));
    EXPECT_EQ(std::vector<int>({13, 14, 15}), KeysPresent(strKey, 16));

    // Both go on with files of their own.
    EXPECT_EQ(Deleted(2), Delete(a, strKey, 13, 14));
    EXPECT_EQ(Deleted(1), Delete(b, strKey, 15, 15));
    EXPECT_EQ(KeyRange(strKey, 0, 14), StoredRecords(strA.c_str()));
    EXPECT_EQ(KeyRecords(strKey, {15}), StoredRecords(strB.c_str()));
    EXPECT_EQ(std::vector<int>(), KeysPresent(strKey, 16));

    // Once A has ended, the next copy lists its file, and only that one while B runs.
    ASSERT_TRUE(a.End());
    RunningCopy c;
    EXPECT_EQ("session " + strA + " 15\n", c.Ask("sessions"));
    EXPECT_EQ("restored 1 saved 1\n", c.Ask("restore " + strA + " 0"));
    EXPECT_EQ(KeyRange(strKey, 1, 14), StoredRecords(strA.c_str()));
    EXPECT_EQ(std::vector<int>({0}), KeysPresent(strKey, 16));
    ASSERT_TRUE(b.End());
    EXPECT_EQ(KeyRecords(strKey, {15}), StoredRecords(strB.c_str()));
    EXPECT_EQ((std::set<std::string>{strA, strB}), SessionFiles());
}

// Copies that listed the same earlier session restore from it in turn: each rewrite takes out the
// records that its own copy restored, and brings back none that another one restored.
TEST_F(BackupManagerTest, CopiesSharingAnEarlierSessionTakeOutOnlyWhatEachRestored)
{
    backuptest::PrivateTempFolder temp;
    std::string strKey = UniqueKey("copies");
    RegFixture fixture;
    std::string strFile;
    ASSERT_NO_FATAL_FAILURE(StoreEarlierSession(fixture, strKey, 7, &strFile));

    RunningCopy b;
    RunningCopy c;
    EXPECT_EQ("session " + strFile + " 7\n", b.Ask("sessions"));
    EXPECT_EQ("session " + strFile + " 7\n", c.Ask("sessions"));

    EXPECT_EQ("restored 2 saved 1\n", b.Ask("restore " + strFile + " 0 1"));
    EXPECT_EQ(KeyRange(strKey, 2, 6), StoredRecords(strFile.c_str()));
    EXPECT_EQ(std::vector<int>({0, 1}), KeysPresent(strKey, 7));

    // C still shows all seven; it restores the fifth and the sixth.
    EXPECT_EQ("restored 2 saved 1\n", c.Ask("restore " + strFile + " 4 5"));
    EXPECT_EQ(KeyRecords(strKey, {2, 3, 6}), StoredRecords(strFile.c_str()));
    EXPECT_EQ(std::vector<int>({0, 1, 4, 5}), KeysPresent(strKey, 7));
    EXPECT_EQ("session " + strFile + " 3\n", c.Ask("sessions"));

    // B's view is older still: its fifth is the seventh.
    EXPECT_EQ("restored 1 saved 1\n", b.Ask("restore " + strFile + " 4"));
    EXPECT_EQ(KeyRecords(strKey, {2, 3}), StoredRecords(strFile.c_str()));
    EXPECT_EQ(std::vector<int>({0, 1, 4, 5, 6}), KeysPresent(strKey, 7));
    EXPECT_EQ("session " + strFile + " 2\n", b.Ask("sessions"));
    EXPECT_TRUE(b.End());
    EXPECT_TRUE(c.End());
    EXPECT_EQ(KeyRecords(strKey, {2, 3}), StoredRecords(strFile.c_str()));
}

// An action that another copy restored after this one listed the session is gone from its file:
// choosing it imports nothing over what the user has changed since, and it leaves the list.
TEST_F(BackupManagerTest, AnActionThatAnotherCopyRestoredIsNotImportedAgain)
{
    backuptest::PrivateTempFolder temp;
    std::string strKey = UniqueKey("copies");
    RegFixture fixture;
    std::string strFile;
    ASSERT_NO_FATAL_FAILURE(StoreEarlierSession(fixture, strKey, 7, &strFile));

    RunningCopy b;
    RunningCopy c;
    EXPECT_EQ("session " + strFile + " 7\n", b.Ask("sessions"));
    EXPECT_EQ("session " + strFile + " 7\n", c.Ask("sessions"));
    EXPECT_EQ("restored 1 saved 1\n", c.Ask("restore " + strFile + " 4"));
    EXPECT_EQ(KeyRecords(strKey, {0, 1, 2, 3, 5, 6}), StoredRecords(strFile.c_str()));
    const std::string strRestored = strKey + "\\k4";
    const RegEntry changed = Sz(HKEY_CURRENT_USER, strRestored, "v", "changed");
    fixture.Add(changed);

    // B still lists the fifth; chosen with the first, only the first comes back.
    EXPECT_EQ("restored 1 saved 1\n", b.Ask("restore " + strFile + " 4 0"));
    DWORD dwType = 0;
    std::string strData;
    ASSERT_TRUE(ReadValue(HKEY_CURRENT_USER, strRestored, "v", &dwType, &strData));
    EXPECT_EQ(changed.data, strData);
    EXPECT_EQ(std::vector<int>({0, 4}), KeysPresent(strKey, 7));
    EXPECT_EQ(KeyRecords(strKey, {1, 2, 3, 5, 6}), StoredRecords(strFile.c_str()));
    EXPECT_EQ("session " + strFile + " 5\n", b.Ask("sessions"));

    // C's list is as of its restore: its first, restored by B since, is no restore when chosen
    // alone, and the session drops it all the same.
    EXPECT_EQ("restored 0 saved 1\n", c.Ask("restore " + strFile + " 0"));
    EXPECT_EQ(KeyRecords(strKey, {1, 2, 3, 5, 6}), StoredRecords(strFile.c_str()));
    EXPECT_EQ("session " + strFile + " 5\n", c.Ask("sessions"));
    EXPECT_EQ(std::vector<int>({0, 4}), KeysPresent(strKey, 7));
    EXPECT_TRUE(b.End());
    EXPECT_TRUE(c.End());
    EXPECT_EQ(KeyRecords(strKey, {1, 2, 3, 5, 6}), StoredRecords(strFile.c_str()));
}

// Two copies that choose the same action at the same moment: one imports it, and the other finds
// it gone once that import and its rewrite are over. A regedit.exe that waits before it imports
// makes the second look fall into the first import every time.
TEST_F(BackupManagerTest, CopiesChoosingTheSameActionAtOnceImportItOnce)
{
    backuptest::PrivateTempFolder temp;
    std::string strKey = UniqueKey("copies");
    RegFixture fixture;
    std::string strFile;
    ASSERT_NO_FATAL_FAILURE(StoreEarlierSession(fixture, strKey, 3, &strFile));

    RunningCopy b;
    RunningCopy c;
    for (RunningCopy* pCopy : {&b, &c}) {
        EXPECT_EQ("", pCopy->Ask("systemroot " + ModuleFolder() + "\\slowregedit"));
        EXPECT_EQ("session " + strFile + " 3\n", pCopy->Ask("sessions"));
    }
    ASSERT_TRUE(b.Send("restore " + strFile + " 1"));
    ASSERT_TRUE(c.Send("restore " + strFile + " 1"));
    std::multiset<std::string> answers{b.Answer(), c.Answer()};
    EXPECT_EQ((std::multiset<std::string>{"restored 0 saved 1\n", "restored 1 saved 1\n"}),
              answers);
    EXPECT_EQ(KeyRecords(strKey, {0, 2}), StoredRecords(strFile.c_str()));
    EXPECT_EQ(std::vector<int>({1}), KeysPresent(strKey, 3));
    for (RunningCopy* pCopy : {&b, &c})
        EXPECT_EQ("session " + strFile + " 2\n", pCopy->Ask("sessions"));
}

// A restore's record that cannot be taken out of its file at once (another program has the file
// open, so that it cannot be replaced) is imported all the same: it goes at the next save or at
// the copy's end, once the file is free, so that no other copy, nor a later start, imports it
// again over what the user has changed since.
TEST_F(BackupManagerTest, ARestoredRecordLeftInItsFileGoesAtTheNextSaveOrAtTheEnd)
{
    backuptest::PrivateTempFolder temp;
    for (bool bAtEnd : {false, true}) {
        SCOPED_TRACE(bAtEnd ? "at the end" : "at the next save");
        DeleteTree(BackupFolder());
        std::string strKey = UniqueKey("copies");
        RegFixture fixture;
        std::string strFile;
        ASSERT_NO_FATAL_FAILURE(StoreEarlierSession(fixture, strKey, 3, &strFile));
        RunningCopy b;
        RunningCopy c;
        for (RunningCopy* pCopy : {&b, &c})
            EXPECT_EQ("session " + strFile + " 3\n", pCopy->Ask("sessions"));

        // Another program reads the file: it shares reading and writing, not deleting (Wine
        // refuses to replace any file that is open).
        HANDLE hHeld = CreateFileA((BackupFolder() + "\\" + strFile).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
        EXPECT_EQ("restored 1 saved 0\n", b.Ask("restore " + strFile + " 0"));
        EXPECT_EQ(KeyRange(strKey, 0, 2), StoredRecords(strFile.c_str()));
        CloseHandle(hHeld);
        EXPECT_EQ("session " + strFile + " 2\n", b.Ask("sessions"));
        EXPECT_EQ(std::vector<int>({0}), KeysPresent(strKey, 3));
        const RegEntry changed = Sz(HKEY_CURRENT_USER, strKey + "\\k0", "v", "changed");
        fixture.Add(changed);

        if (bAtEnd)
            ASSERT_TRUE(b.End());
        else
            EXPECT_EQ("restored 0 saved 1\n", b.Ask("restore " + strFile));
        EXPECT_EQ(KeyRange(strKey, 1, 2), StoredRecords(strFile.c_str()));
        // C still lists the action, and finds its record gone.
        EXPECT_EQ("restored 0 saved 1\n", c.Ask("restore " + strFile + " 0"));
        DWORD dwType = 0;
        std::string strData;
        ASSERT_TRUE(ReadValue(HKEY_CURRENT_USER, strKey + "\\k0", "v", &dwType, &strData));
        EXPECT_EQ(changed.data, strData);
        EXPECT_EQ(KeyRange(strKey, 1, 2), StoredRecords(strFile.c_str()));
    }
}

// An import takes a while (here a regedit.exe that waits 3 s before it imports; in a real run up
// to a minute, after an earlier one of as long), and the other copies wait for the session files'
// turn less long (here 2 s; a minute in a real run): the restore holds that turn for its look and
// its rewrite only. A copy that repairs meanwhile fixes and backs up every record, and one that
// starts meanwhile lists the earlier session.
TEST_F(BackupManagerTest, ARestoreStallsNeitherTheRepairNorTheStartOfAnotherCopy)
{
    backuptest::PrivateTempFolder temp;
    const std::string strKey = UniqueKey("copies");
    const std::string strRepaired = UniqueKey("repair");
    const int nValues = 5;
    RegFixture fixture{Key(HKEY_CURRENT_USER, strRepaired + "\\StuckA"),
                       Key(HKEY_CURRENT_USER, strRepaired + "\\StuckB")};
    for (int n = 0; n < nValues; ++n)
        fixture.Add(Dword(HKEY_CURRENT_USER, strRepaired, "v" + std::to_string(n), n));
    std::string strFile;
    ASSERT_NO_FATAL_FAILURE(StoreEarlierSession(fixture, strKey, 2, &strFile));

    RunningCopy a;
    RunningCopy b("--turn-timeout 2000");
    EXPECT_EQ("", a.Ask("systemroot " + ModuleFolder() + "\\slowregedit"));
    for (RunningCopy* pCopy : {&a, &b})
        EXPECT_EQ("session " + strFile + " 2\n", pCopy->Ask("sessions"));
    ASSERT_TRUE(a.Send("restore " + strFile + " 0"));
    temp.WaitForRestoreFile();
    ASSERT_TRUE(b.Send("repair " + strRepaired + " " + std::to_string(nValues)));
    RunningCopy c("--turn-timeout 2000");
    // The values with StuckA after the third, and StuckB.
    EXPECT_EQ(Deleted(nValues + 2), b.Answer());
    EXPECT_EQ(0u, c.Ask("sessions").find("session " + strFile + " "));
    EXPECT_EQ("restored 1 saved 1\n", a.Answer());
    EXPECT_EQ(KeyRecords(strKey, {1}), StoredRecords(strFile.c_str()));
    EXPECT_EQ(std::vector<int>({0}), KeysPresent(strKey, 2));
    std::set<std::string> texts = StoredTexts();
    for (int n = 0; n < nValues; ++n) {
        EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, strRepaired, "v" + std::to_string(n))) << n;
        EXPECT_EQ(1u, texts.count(DwordBackup(strRepaired, n))) << n;
    }
    EXPECT_EQ(nValues + 2u, StoredRecords(b.CurrentFile().c_str()).size());
}

// Copies started together keep a file each.
TEST_F(BackupManagerTest, CopiesStartedTogetherKeepAFileEach)
{
    std::string strKey = UniqueKey("copies");
    RegFixture fixture;
    AddKeys(fixture, strKey, 2);
    RunningCopy a;
    RunningCopy b;
    EXPECT_EQ(Deleted(1), Delete(a, strKey, 0, 0));
    EXPECT_EQ(Deleted(1), Delete(b, strKey, 1, 1));
    const std::string strA = a.CurrentFile();
    const std::string strB = b.CurrentFile();
    EXPECT_NE(strA, strB);
    ASSERT_TRUE(a.End());
    ASSERT_TRUE(b.End());
    EXPECT_EQ((std::set<std::string>{strA, strB}), SessionFiles());
    EXPECT_EQ(KeyRecords(strKey, {0}), StoredRecords(strA.c_str()));
    EXPECT_EQ(KeyRecords(strKey, {1}), StoredRecords(strB.c_str()));
}

TEST_F(BackupManagerTest, RepairBacksUpEachDeletionAsItsOwnTurnFindsIt)
{
    std::string strKey = UniqueKey("repair");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey + "\\K", "a", "1"),
                       Sz(HKEY_CURRENT_USER, strKey + "\\K", "b", "2"),
                       Sz(HKEY_CURRENT_USER, strKey + "\\K\\Sub", "c", "3"),
                       Key(HKEY_CURRENT_USER, strKey + "\\Stuck\\Z"),
                       Sz(HKEY_CURRENT_USER, strKey + "\\Other", "o", "4")};
    backuptest::DeniedKey denied(HKEY_CURRENT_USER, strKey + "\\Stuck\\Z");
    const CString strParent = strKey.c_str();
    const CString strK = (strKey + "\\K").c_str();
    struct RepairCase
    {
        CBackupTarget target;
        BOOL bFixed;
    };
    // K's deletion comes after those of its value a and its subkey Sub: its backup holds neither.
    // Stuck removes nothing (its subkey denies access); b is gone with K before its turn.
    const RepairCase cases[] = {
        {CBackupTarget(HKEY_CURRENT_USER, strK, "a", TRUE), TRUE},
        {CBackupTarget(HKEY_CURRENT_USER, strParent, "Stuck", FALSE), FALSE},
        {CBackupTarget(HKEY_CURRENT_USER, strK, "Sub", FALSE), TRUE},
        {CBackupTarget(HKEY_CURRENT_USER, strParent, "K", FALSE), TRUE},
        {CBackupTarget(HKEY_CURRENT_USER, (strKey + "\\Other").c_str(), "o", TRUE), TRUE},
        {CBackupTarget(HKEY_CURRENT_USER, strK, "b", TRUE), FALSE},
    };
    std::vector<std::unique_ptr<CTargetError>> records;
    std::vector<CRegistryError*> errors;
    for (const RepairCase& test : cases) {
        records.emplace_back(new CTargetError(test.target));
        errors.push_back(records.back().get());
    }

    CBackupManager* pManager = GetBackupManager();
    CBackupSession* pSession = pManager->GetCurrentSession();
    const UINT nActions = pSession->GetActionCount();
    std::vector<BOOL> fixed;
    pManager->FixErrors(errors, fixed);
    ASSERT_EQ(errors.size(), fixed.size());
    for (size_t i = 0; i < errors.size(); ++i)
        EXPECT_EQ(cases[i].bFixed, fixed[i]) << i;
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, strKey + "\\Stuck"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, strKey + "\\K"));

    const std::string strLead = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + strKey;
    const std::vector<std::string> expected = {
        strLead + "\\K]\r\n\"a\"=\"1\"\r\n\r\n",
        strLead + "\\K\\Sub]\r\n\"c\"=\"3\"\r\n\r\n",
        strLead + "\\K]\r\n\"b\"=\"2\"\r\n\r\n",
        strLead + "\\Other]\r\n\"o\"=\"4\"\r\n\r\n",
    };
    ASSERT_EQ(nActions + expected.size(), pSession->GetActionCount());
    std::vector<std::string> kept;
    std::vector<std::string> descriptions;
    size_t nIndex = 0;
    for (CBackupAction* pAction : pSession->GetActions()) {
        if (nIndex++ < nActions)
            continue;
        kept.push_back(std::string(pAction->GetRegText().GetString()));
        descriptions.push_back(pAction->GetDescription().GetString());
    }
    EXPECT_EQ(expected, kept);
    // The file holds the same records: the one of Stuck was taken out again.
    std::vector<std::string> stored = StoredRecords(pSession->GetFileName());
    ASSERT_GE(stored.size(), descriptions.size());
    EXPECT_EQ(descriptions,
              std::vector<std::string>(stored.end() - descriptions.size(), stored.end()));
    EXPECT_EQ(pSession->GetActionCount(), stored.size());
}

TEST_F(BackupManagerTest, RepairKilledBetweenAnyTwoStepsOfItsFileLeavesEveryDeletionRestorable)
{
    // Two groups of records: the first stored whole, with a failed deletion (StuckA) in its
    // middle, so that its record leaves by a rewrite; the second appended, its failed deletion
    // (StuckB) last, so that its record leaves by a cut.
    const int nValues = 70;
    RegFixture fixture;
    std::vector<std::unique_ptr<backuptest::DeniedKey>> denied;
    auto Prepare = [&](const char* pszName) {
        std::string strKey = UniqueKey(pszName);
        for (int n = 0; n < nValues; ++n)
            fixture.Add(Dword(HKEY_CURRENT_USER, strKey, "v" + std::to_string(n), n));
        for (const char* pszStuck : {"\\StuckA\\Z", "\\StuckB\\Z"}) {
            fixture.Add(Key(HKEY_CURRENT_USER, strKey + pszStuck));
            denied.emplace_back(new backuptest::DeniedKey(HKEY_CURRENT_USER, strKey + pszStuck));
        }
        return strKey;
    };

    // A run let go on at every stop: where the stops are.
    std::string strWhole = Prepare("stepped");
    const int nSteps = RunStepped("repair " + strWhole + " " + std::to_string(nValues), -1);
    // Stored whole and replaced (2), rewritten without StuckA (2), records appended and then
    // counted, each flushed (4), cut after StuckB: count, flush, cut (3).
    ASSERT_GE(nSteps, 11);
    std::set<std::string> texts = StoredTexts();
    EXPECT_EQ(static_cast<size_t>(nValues), texts.size());
    for (int n = 0; n < nValues; ++n) {
        EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, strWhole, "v" + std::to_string(n)));
        EXPECT_EQ(1u, texts.count(DwordBackup(strWhole, n))) << n;
    }

    for (int nKill = 1; nKill <= nSteps; ++nKill) {
        SCOPED_TRACE(nKill);
        DeleteTree(BackupFolder());
        std::string strKey = Prepare("killed");
        ASSERT_EQ(nKill, RunStepped("repair " + strKey + " " + std::to_string(nValues), nKill));
        texts = StoredTexts();
        for (int n = 0; n < nValues; ++n) {
            if (!ValueExists(HKEY_CURRENT_USER, strKey, "v" + std::to_string(n))) {
                EXPECT_EQ(1u, texts.count(DwordBackup(strKey, n))) << n;
            }
        }
        EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, strKey + "\\StuckA"));
        EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, strKey + "\\StuckB"));
    }
}
