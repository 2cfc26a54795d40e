// Restores share one restore file: they take turns across threads and running copies of the
// program, and nobody can rewrite the file between its writing and regedit's reading of it. A
// regedit.exe that waits before it imports makes the overlaps happen every time.
#include "backup/backupvalueaction.h"

#include "backuptest.h"
#include "filefixture.h"
#include "regfixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace testsupport;

namespace
{
// Short alias: every key these tests touch lives under the current user's hive.
const HKEY HKCU = HKEY_CURRENT_USER;

// Builds a REGEDIT4 text that sets one string value, with CRLF breaks. For example ("K", "a",
// "first") gives the header, a blank line, the section [HKEY_CURRENT_USER\K], the line "a"="first"
// and a closing blank line. Names and data go in unescaped, so callers pass only plain text.
std::string ValueText(const std::string& strKey, const std::string& strName,
                      const std::string& strData)
{
    return "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + strKey + "]\r\n\"" + strName + "\"=\"" +
           strData + "\"\r\n\r\n";
}

// Builds the description the value actions are given, e.g. "VALUE: a (HKCU\K)" for ("K", "a").
std::string ValueDescription(const std::string& strKey, const std::string& strName)
{
    return "VALUE: " + strName + " (HKCU\\" + strKey + ")";
}

// Returns the stored text up to its first NUL, or "missing" when the value cannot be read. A
// comparison against the expected data therefore also catches a value that was never restored.
std::string ReadText(const std::string& strKey, const std::string& strName)
{
    DWORD dwType = 0;
    std::string data;
    if (!ReadValue(HKCU, strKey, strName, &dwType, &data))
        return "missing";
    return data.substr(0, data.find('\0'));
}

// Folder holding the slow regedit.exe; the fixture names it as SystemRoot, so restores launch it
// in place of the real one.
std::string SlowRegeditFolder()
{
    return ModuleFolder() + "\\slowregedit";
}

class RestoreTurnTest : public testing::Test
{
protected:
    // Members are built in declaration order. The temp folder comes first, then SystemRoot is
    // redirected before any restore runs, then the key name is made before the RegFixture that is
    // given it.
    RestoreTurnTest()
        : slowRegedit("SystemRoot", SlowRegeditFolder()),
          strKey(UniqueKey("restoreturn")), fixture{Key(HKCU, strKey)}
    {
    }

    // Its WaitForRestoreFile returns the restore file's path once a restore has written it, which
    // is how tests time their moves against the import.
    backuptest::PrivateTempFolder temp;
    // Sets SystemRoot to the slow-regedit folder, so every restore's import waits before it runs.
    EnvFixture slowRegedit;
    std::string strKey;
    RegFixture fixture;
};

// A copy of the program restoring the text; its report goes to a file of its own.
struct RestoreRun
{
    PROCESS_INFORMATION pi = {};
    // Path of the file that receives the child's standard output.
    std::string strReport;
};

// Starts backuprun.exe with "restore", the text file, the slow-regedit folder and the description.
// The report handle is made inheritable and passed as stdout with bInheritHandles TRUE, so the
// child can write into it. The parent's copy is closed right after CreateProcessA, whether or not
// the start worked. Returns false without starting anything when the report file cannot be
// created.
bool StartRestore(const std::string& strTextFile, const std::string& strDescription,
                  const std::string& strReport, RestoreRun& run)
{
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hReport = CreateFileA(strReport.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hReport == INVALID_HANDLE_VALUE)
        return false;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hReport;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // Every argument is quoted so paths with spaces arrive whole; CreateProcessA may modify the
    // command buffer, hence &strCommand[0] rather than c_str().
    std::string strCommand = "\"" + ModuleFolder() + "\\backuprun.exe\" restore \"" +
                             strTextFile + "\" \"" + SlowRegeditFolder() + "\" \"" +
                             strDescription + "\"";
    BOOL bStarted =
        CreateProcessA(NULL, &strCommand[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &run.pi);
    CloseHandle(hReport);
    run.strReport = strReport;
    return bStarted != FALSE;
}

// Waits at most 120000 ms (two minutes), closes both handles and returns whatever the child wrote;
// a child still running at the timeout is not stopped.
std::string FinishRestore(RestoreRun& run)
{
    WaitForSingleObject(run.pi.hProcess, 120000);
    CloseHandle(run.pi.hThread);
    CloseHandle(run.pi.hProcess);
    return ReadFile(run.strReport);
}
}

// Two threads of one process restore different values at once. Both values can land only if the
// second restore waits its turn rather than overwriting the shared restore file.
TEST_F(RestoreTurnTest, TwoRestoresOfOneProgramTakeTurns)
{
    CBackupValueAction first;
    first.SetDescription(ValueDescription(strKey, "a").c_str());
    first.SetRegText(ValueText(strKey, "a", "first").c_str());
    CBackupValueAction second;
    second.SetDescription(ValueDescription(strKey, "b").c_str());
    second.SetRegText(ValueText(strKey, "b", "second").c_str());
    BOOL bFirst = FALSE;
    BOOL bSecond = FALSE;
    std::thread other([&] { bSecond = second.Restore(); });
    bFirst = first.Restore();
    other.join();
    EXPECT_TRUE(bFirst);
    EXPECT_TRUE(bSecond);
    EXPECT_EQ("first", ReadText(strKey, "a"));
    EXPECT_EQ("second", ReadText(strKey, "b"));
}

// The same as the thread test, but across processes: each copy must report "restored 1" and both
// values must be present.
TEST_F(RestoreTurnTest, RestoresOfTwoRunningCopiesTakeTurns)
{
    FileFixture files("restore texts");
    RestoreRun runs[2];
    ASSERT_TRUE(StartRestore(files.File("a.reg", ValueText(strKey, "a", "first")),
                             ValueDescription(strKey, "a"), files.Path("a.txt"), runs[0]));
    // The second copy starts while the first one's import waits.
    temp.WaitForRestoreFile();
    ASSERT_TRUE(StartRestore(files.File("b.reg", ValueText(strKey, "b", "second")),
                             ValueDescription(strKey, "b"), files.Path("b.txt"), runs[1]));
    EXPECT_EQ("restored 1\r\n", FinishRestore(runs[0]));
    EXPECT_EQ("restored 1\r\n", FinishRestore(runs[1]));
    EXPECT_EQ("first", ReadText(strKey, "a"));
    EXPECT_EQ("second", ReadText(strKey, "b"));
}

// While the slow regedit waits, another handle tries to open the restore file for writing
// (existing, recreated, truncated), delete it and rename it. Every attempt must fail, and the key
// named in the rival text must never appear.
TEST_F(RestoreTurnTest, RestoreFileCannotBeRewrittenBeforeTheImport)
{
    const std::string strPlanted = strKey + "\\Planted";
    CBackupValueAction action;
    action.SetDescription(ValueDescription(strKey, "v").c_str());
    action.SetRegText(ValueText(strKey, "v", "ours").c_str());
    BOOL bRestored = FALSE;
    std::thread restore([&] { bRestored = action.Restore(); });

    // Another process of the user, as soon as the file is there.
    const std::string strFile = temp.WaitForRestoreFile();
    const std::string strTheirs =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + strPlanted + "]\r\n\"v\"=\"theirs\"\r\n\r\n";
    const DWORD dispositions[] = {OPEN_EXISTING, CREATE_ALWAYS, TRUNCATE_EXISTING};
    for (DWORD dwDisposition : dispositions) {
        // Every share flag is requested, so a refusal comes from how the restore itself holds the
        // file.
        HANDLE hFile = CreateFileA(strFile.c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                   dwDisposition, FILE_ATTRIBUTE_NORMAL, NULL);
        EXPECT_EQ(INVALID_HANDLE_VALUE, hFile) << dwDisposition;
        // If an open does succeed, the rival text is really written, so the final checks also show
        // whether it was imported.
        if (hFile != INVALID_HANDLE_VALUE) {
            DWORD dwWritten = 0;
            ::WriteFile(hFile, strTheirs.data(), static_cast<DWORD>(strTheirs.size()), &dwWritten,
                        NULL);
            SetEndOfFile(hFile);
            CloseHandle(hFile);
        }
    }
    EXPECT_FALSE(DeleteFileA(strFile.c_str()));
    EXPECT_FALSE(MoveFileExA(strFile.c_str(), (strFile + ".old").c_str(), 0));
    restore.join();

    // Registered for removal in case the planted key did appear, so it cannot outlive the test.
    fixture.RemoveAtEnd(HKCU, strPlanted);
    EXPECT_TRUE(bRestored);
    EXPECT_EQ("ours", ReadText(strKey, "v"));
    EXPECT_FALSE(KeyExists(HKCU, strPlanted));
}
