/*
 * Tests how a backup session is saved to and loaded from its file. The file holds the raw
 * SYSTEMTIME, a DWORD action count, and then, for each action, a DWORD type (0 for key actions, 1
 * for value actions), a length-prefixed description and a length-prefixed reg text. The helpers
 * build those bytes by hand, so saved files are compared byte for byte and truncated, oversized or
 * mistyped files are fed to Load. Save is expected to write through "<name>.tmp" and to leave the
 * old file untouched when that write fails. The failing write is forced by linking the temp file
 * to the host's /dev/full.
 */
#include "backup/backupkeyaction.h"
#include "backup/backupsession.h"
#include "backup/backupvalueaction.h"

#include "backuptest.h"
#include "filefixture.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <regex>

using namespace testsupport;

namespace
{
std::string Dword(DWORD dwValue)
{
    // Copies the DWORD's four bytes as they sit in memory, the form in which the session file
    // stores counts and lengths.
    return std::string(reinterpret_cast<const char*>(&dwValue), 4);
}

// Builds one action record: type, description length, description, text length, text. For example,
// Record(1, "e", "f") is 4+4+1+4+1 = 14 bytes.
std::string Record(DWORD dwType, const std::string& strDescription, const std::string& strText)
{
    return Dword(dwType) + Dword(static_cast<DWORD>(strDescription.size())) + strDescription +
           Dword(static_cast<DWORD>(strText.size())) + strText;
}

SYSTEMTIME SessionTime()
{
    // A fixed time, so the saved bytes are predictable.
    SYSTEMTIME time = {2024, 2, 4, 29, 23, 59, 58, 0};
    return time;
}

std::string TimeBytes(const SYSTEMTIME& time)
{
    // The raw 16 bytes of SYSTEMTIME; with the 4-byte count this makes the 20-byte header of every
    // session file.
    return std::string(reinterpret_cast<const char*>(&time), sizeof(time));
}

// Returns a new action that the caller hands to AddAction. CString is built from data and length,
// so texts with embedded NULs such as "t\0xt" keep all four bytes.
CBackupAction* MakeAction(bool bKey, const std::string& strDescription, const std::string& strText)
{
    CBackupAction* pAction = bKey ? static_cast<CBackupAction*>(new CBackupKeyAction())
                                  : new CBackupValueAction();
    pAction->SetDescription(CString(strDescription.data(), static_cast<int>(strDescription.size())));
    pAction->SetRegText(CString(strText.data(), static_cast<int>(strText.size())));
    return pAction;
}

// A plain copy of an action's type, description and text, so two sessions' actions can be compared
// with EXPECT_EQ.
struct LoadedAction
{
    int nType;
    std::string strDescription;
    std::string strText;
    bool operator==(const LoadedAction& other) const
    {
        return nType == other.nType && strDescription == other.strDescription &&
               strText == other.strText;
    }
};

// Uses GetLength instead of stopping at a NUL, so texts with embedded NULs compare whole.
std::vector<LoadedAction> Actions(CBackupSession& session)
{
    std::vector<LoadedAction> actions;
    for (CBackupAction* pAction : session.GetActions()) {
        CString strDescription = pAction->GetDescription();
        CString strText = pAction->GetRegText();
        actions.push_back({pAction->GetType(),
                           std::string(strDescription.GetString(), strDescription.GetLength()),
                           std::string(strText.GetString(), strText.GetLength())});
    }
    return actions;
}

// Whether a session file of these bytes loads.
bool Loads(const FileFixture& folder, const std::string& bytes)
{
    // Rewrites s.bkp each time, so each call tests only the given bytes.
    WriteFile(folder.Path("s.bkp"), bytes);
    CBackupSession session("s.bkp");
    return session.Load(folder.Root().c_str());
}

// The bytes the two-action session must save: 20 header bytes, a 39-byte key record and a 33-byte
// value record whose text holds a NUL, 92 bytes in all.
const std::string kTwoRecords = TimeBytes(SessionTime()) + Dword(2) +
                                Record(0, "KEY:HKCU\\a", "REGEDIT4\r\n\r\n[x]\r\n") +
                                Record(1, "VALUE: v (HKCU\\b)", std::string("t\0xt", 4));

// Whether writing to the existing file fails for want of space, and why opening it fails.
bool WriteFailsForSpace(const std::string& strPath, DWORD* pdwOpenError)
{
    // Opens only an existing file. It stores the open error (0 when the open worked) and returns
    // true only when a one-byte write fails with ERROR_DISK_FULL.
    HANDLE hFile = CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
    *pdwOpenError = hFile == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD dwWritten = 0;
    BOOL bWritten = ::WriteFile(hFile, "x", 1, &dwWritten, NULL);
    DWORD dwError = GetLastError();
    CloseHandle(hFile);
    return !bWritten && dwError == ERROR_DISK_FULL;
}

// Makes strPath a link to the host's /dev/full, on which every write fails for want of space.
// Wine cannot delete such a link itself: the host removes it with the fixture.
class FullDiskFile
{
public:
    explicit FullDiskFile(const std::string& strPath)
        : m_strPath(strPath), m_strUnixPath(backuptest::UnixPath(strPath))
    {
        DWORD dwOpenError = 0;
        // Counts as made only when the path maps to a host path and RunOnHost succeeds with a
        // check that a write to the path now fails for want of space.
        m_bMade = !m_strUnixPath.empty() &&
                  backuptest::RunOnHost("/bin/ln -sf /dev/full \"" + m_strUnixPath + "\"",
                            [&] { return WriteFailsForSpace(m_strPath, &dwOpenError); });
    }
    ~FullDiskFile()
    {
        DWORD dwOpenError = 0;
        // The removal counts as done once opening the path reports ERROR_FILE_NOT_FOUND.
        EXPECT_TRUE(backuptest::RunOnHost("/bin/rm -f \"" + m_strUnixPath + "\"", [&] {
            WriteFailsForSpace(m_strPath, &dwOpenError);
            return dwOpenError == ERROR_FILE_NOT_FOUND;
        }));
    }
    bool IsMade() const { return m_bMade; }

private:
    std::string m_strPath;
    std::string m_strUnixPath;
    bool m_bMade;
};
}

// Each name is a braced, uppercase GUID plus ".bkp": 38 + 4 = 42 characters, and two sessions
// never share one.
TEST(BackupSession, NewSessionsAreNamedByNewGuids)
{
    const std::regex pattern("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}"
                             "\\.bkp");
    CBackupSession first;
    CBackupSession second;
    std::string strFirst = first.GetFileName().GetString();
    EXPECT_EQ(42u, strFirst.size());
    EXPECT_TRUE(std::regex_match(strFirst, pattern)) << strFirst;
    EXPECT_TRUE(std::regex_match(std::string(second.GetFileName()), pattern));
    EXPECT_NE(strFirst, std::string(second.GetFileName()));
}

// Besides the 20-byte file, a successful save must leave no .tmp file behind, and loading must
// return the same time with no actions.
TEST(BackupSession, EmptySessionIsTwentyBytes)
{
    FileFixture folder("sessions");
    CBackupSession session("empty.bkp");
    session.SetTime(SessionTime());
    ASSERT_TRUE(session.Save(folder.Root().c_str()));
    EXPECT_EQ(TimeBytes(SessionTime()) + Dword(0), ReadFile(folder.Path("empty.bkp")));
    EXPECT_FALSE(FileExists(folder.Path("empty.bkp.tmp")));

    CBackupSession loaded("empty.bkp");
    ASSERT_TRUE(loaded.Load(folder.Root().c_str()));
    EXPECT_EQ(0u, loaded.GetActionCount());
    EXPECT_EQ(TimeBytes(SessionTime()), TimeBytes(loaded.GetTime()));
}

TEST(BackupSession, SavesAndLoadsRecordsInOrder)
{
    FileFixture folder("sessions");
    CBackupSession session("two.bkp");
    session.SetTime(SessionTime());
    session.AddAction(MakeAction(true, "KEY:HKCU\\a", "REGEDIT4\r\n\r\n[x]\r\n"));
    session.AddAction(MakeAction(false, "VALUE: v (HKCU\\b)", std::string("t\0xt", 4)));
    ASSERT_TRUE(session.Save(folder.Root().c_str()));
    EXPECT_EQ(kTwoRecords, ReadFile(folder.Path("two.bkp")));

    CBackupSession loaded("two.bkp");
    ASSERT_TRUE(loaded.Load(folder.Root().c_str()));
    EXPECT_EQ(Actions(session), Actions(loaded));
    EXPECT_EQ(TimeBytes(SessionTime()), TimeBytes(loaded.GetTime()));
    // None of the loaded actions reports IsPresent.
    for (CBackupAction* pAction : loaded.GetActions())
        EXPECT_FALSE(pAction->IsPresent());

    // Zero-length texts are texts like any other.
    const std::string strEmpty = TimeBytes(SessionTime()) + Dword(1) + Record(1, "", "");
    // Loads both writes s.bkp and checks it; the second load is there to inspect the actions.
    ASSERT_TRUE(Loads(folder, strEmpty));
    CBackupSession withEmpty("s.bkp");
    ASSERT_TRUE(withEmpty.Load(folder.Root().c_str()));
    EXPECT_EQ(std::vector<LoadedAction>{LoadedAction({1, "", ""})}, Actions(withEmpty));
}

TEST(BackupSession, DamagedFilesFailToLoad)
{
    FileFixture folder("sessions");
    // Every proper prefix, from 0 to 91 bytes, must fail to load, while bytes after the last
    // record are ignored.
    for (size_t nLength = 0; nLength < kTwoRecords.size(); ++nLength)
        EXPECT_FALSE(Loads(folder, kTwoRecords.substr(0, nLength))) << nLength << " bytes";
    EXPECT_TRUE(Loads(folder, kTwoRecords));
    EXPECT_TRUE(Loads(folder, kTwoRecords + "trailing bytes"));

    std::string strMore = kTwoRecords;
    // Offset 16 is the count right after the SYSTEMTIME; a count of 3 with only two records
    // present must fail.
    strMore.replace(16, 4, Dword(3));
    EXPECT_FALSE(Loads(folder, strMore));

    // Type 2 is neither a key nor a value, so the whole file is rejected even though the records
    // around it are valid.
    const std::string strKindTwo = TimeBytes(SessionTime()) + Dword(3) + Record(0, "a", "b") +
                                   Record(2, "c", "d") + Record(1, "e", "f");
    EXPECT_FALSE(Loads(folder, strKindTwo));

    CBackupSession missing("missing.bkp");
    EXPECT_FALSE(missing.Load(folder.Root().c_str()));
    // Failed loads leave s.bkp in place.
    EXPECT_TRUE(FileExists(folder.Path("s.bkp")));
}

// Lengths far beyond the file must be rejected without reserving a buffer of that size, so peak
// pagefile use may grow by less than 64 MB. A length of 6 is one byte more than the 5 bytes of
// "short".
TEST(BackupSession, LengthBeyondTheFileSetsAsideNoBuffer)
{
    FileFixture folder("sessions");
    PROCESS_MEMORY_COUNTERS before = {};
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof(before)));

    const DWORD lengths[] = {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 6};
    for (DWORD dwLength : lengths) {
        // A single record with type 0, an empty description and a text claiming dwLength bytes,
        // followed by only 5.
        std::string strFile = TimeBytes(SessionTime()) + Dword(1) + Dword(0) + Dword(dwLength) +
                              "short";
        EXPECT_FALSE(Loads(folder, strFile)) << dwLength;
    }
    // ReadString leaves the text alone when its read fails.
    WriteFile(folder.Path("string.bin"), Dword(0xFFFFFFFF) + "abc");
    // Calls ReadString directly on a length of 0xFFFFFFFF followed by just 3 bytes.
    HANDLE hFile = CreateFileA(folder.Path("string.bin").c_str(), GENERIC_READ, FILE_SHARE_READ,
                               NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    CBackupSession session("string.bin");
    CString strText = "unchanged";
    EXPECT_FALSE(session.ReadString(hFile, strText));
    EXPECT_EQ("unchanged", strText);
    CloseHandle(hFile);

    PROCESS_MEMORY_COUNTERS after = {};
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof(after)));
    EXPECT_LT(after.PeakPagefileUsage, before.PeakPagefileUsage + 64 * 1024 * 1024);
}

TEST(BackupSession, SaveAfterTheFirstOfThreeActionsWasDestroyed)
{
    FileFixture folder("sessions");
    CBackupSession session("three.bkp");
    session.SetTime(SessionTime());
    session.AddAction(MakeAction(true, "first", "1"));
    session.AddAction(MakeAction(false, "second", "2"));
    session.AddAction(MakeAction(true, "third", "3"));
    ASSERT_TRUE(session.Save(folder.Root().c_str()));

    CBackupSession loaded("three.bkp");
    ASSERT_TRUE(loaded.Load(folder.Root().c_str()));
    // Deleting the first loaded action drops it from the session, so the next save writes the
    // remaining two with a count of 2, in their original order.
    delete loaded.GetActions().front();
    ASSERT_TRUE(loaded.Save(folder.Root().c_str()));
    EXPECT_EQ(TimeBytes(SessionTime()) + Dword(2) + Record(1, "second", "2") +
                  Record(0, "third", "3"),
              ReadFile(folder.Path("three.bkp")));
}

TEST(BackupSession, FailedSaveLeavesTheOldFileAsItWas)
{
    FileFixture folder("sessions");
    WriteFile(folder.Path("old.bkp"), kTwoRecords);
    CBackupSession session("old.bkp");
    session.SetTime(SessionTime());
    // The 100000-byte text makes the save write far more than a single small chunk.
    session.AddAction(MakeAction(true, "replacement", std::string(100000, 'r')));

    {
        // The disk is full under the file being written.
        FullDiskFile full(folder.Path("old.bkp.tmp"));
        // Without the /dev/full link the full-disk case would not happen, so the test stops there.
        ASSERT_TRUE(full.IsMade());
        EXPECT_FALSE(session.Save(folder.Root().c_str()));
        EXPECT_EQ(kTwoRecords, ReadFile(folder.Path("old.bkp")));
    }

    // The file cannot be written at all.
    folder.Folder("old.bkp.tmp");
    // Save must fail when old.bkp.tmp is a directory, because a directory cannot be opened as the
    // file, and old.bkp must keep its bytes.
    EXPECT_FALSE(session.Save(folder.Root().c_str()));
    EXPECT_EQ(kTwoRecords, ReadFile(folder.Path("old.bkp")));
    // Saving into a folder that does not exist must fail as well.
    EXPECT_FALSE(session.Save(folder.Path("missing folder").c_str()));

    // Once the blocking folder is gone, the same session saves and loads back identical actions.
    RemoveDirectoryA(folder.Path("old.bkp.tmp").c_str());
    EXPECT_TRUE(session.Save(folder.Root().c_str()));
    CBackupSession loaded("old.bkp");
    ASSERT_TRUE(loaded.Load(folder.Root().c_str()));
    EXPECT_EQ(Actions(session), Actions(loaded));
}
