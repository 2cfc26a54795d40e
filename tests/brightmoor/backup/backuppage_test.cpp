// The Backup & Restore page, through Clearwell's window: the sessions in the combo, the actions
// of the chosen one, and their restore, with session files planted in a copy's own "Backup"
// folder.
#include "clearwelltest.h"
#include "mainview.h"
#include "pagetest.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

using namespace clearwelltest;
using namespace pagetest;
using namespace testsupport;

namespace
{
// The per-user Run key: values planted here are listed by the Startup page, and their removal is
// recorded in the current session.
const char szRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// Formats a time the way the page labels a session, for example 5 March 2007 14:30 as "05 Mar
// 2007, 14:30". wMonth must be 1 to 12, since it indexes szMonths at wMonth - 1.
std::string ShownTime(const SYSTEMTIME& st)
{
    static const char* const szMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char szText[64];
    snprintf(szText, sizeof(szText), "%02d %s %04d, %02d:%02d", st.wDay, szMonths[st.wMonth - 1],
             st.wYear, st.wHour, st.wMinute);
    return szText;
}

// Collects the first-column text of every list-view row, top to bottom, so that tests can compare
// whole lists of action descriptions.
std::vector<std::string> Rows(HWND hList)
{
    std::vector<std::string> vecRows;
    for (int i = 0; i < windriver::GetListViewCount(hList); ++i)
        vecRows.push_back(windriver::GetListViewText(hList, i, 0));
    return vecRows;
}

std::vector<SessionRecord> FileRecords(const std::string& strPath)
{
    std::vector<SessionRecord> records;
    // EXPECT rather than ASSERT: a failed read marks the test failed, naming the path, and the
    // test goes on.
    EXPECT_TRUE(ReadSessionFile(strPath, &records)) << strPath;
    return records;
}

// Runs a private copy of the program, with its own Backup folder, against a registry key unique to
// the test.
class BackupPageTest : public ::testing::Test
{
protected:
    // The program run: a copy of Clearwell.exe, or of the test build at that path.
    explicit BackupPageTest(const std::string& strProgram = BinFolder() + "\\Clearwell.exe")
        : m_strKey(UniqueKey("backuppage")), m_copy(strProgram)
    {
        // Registered in the constructor so the test's key tree is removed even when a test stops
        // midway.
        m_registry.RemoveAtEnd(HKEY_CURRENT_USER, m_strKey);
    }

    // Session files must be planted before this call, because the combo and list handles are read
    // right after the page is shown.
    void Start()
    {
        m_run.reset(new Clearwell(m_copy.Exe(), m_copy.Folder()));
        ASSERT_TRUE(m_run->Start());
        ASSERT_TRUE(ShowPage(*m_run, PAGE_BACKUP, IDC_SESSION_COMBO));
        m_hCombo = m_run->Control(IDC_SESSION_COMBO);
        m_hList = m_run->Control(IDC_ACTION_LIST);
        ASSERT_TRUE(m_hCombo && m_hList);
    }

    bool Close()
    {
        m_run->ClickCloseButton();
        // Only an exit code of 0 counts as a clean close.
        return m_run->WaitForExit() == 0;
    }

    // A key of this test with a few values, backed up as a repair would and deleted; the
    // record restores it.
    SessionRecord DeletedKey(const std::string& strName, std::vector<RegSnapshotKey>* pSnapshot = NULL)
    {
        std::string strPath = m_strKey + "\\" + strName;
        m_registry.Add(Sz(HKEY_CURRENT_USER, strPath, "Text", "C:\\Program Files\\" + strName + ".exe"));
        m_registry.Add(Dword(HKEY_CURRENT_USER, strPath, "Number", 0x1234));
        // A binary default value holding a zero byte, given its length of 3 so the string keeps
        // all three bytes; the restore must bring back non-text data exactly.
        m_registry.Add(Binary(HKEY_CURRENT_USER, strPath + "\\Sub", "", std::string("\x01\x00\xff", 3)));
        m_registry.Add(MultiSz(HKEY_CURRENT_USER, strPath + "\\Sub", "List", {"one", "two"}));
        // The snapshot is taken before the deletion, so a test can compare the restored tree with
        // the original.
        if (pSnapshot)
            *pSnapshot = SnapshotTree(HKEY_CURRENT_USER, strPath);
        // After this the key is gone, and it comes back only through the returned record.
        return BackUpAndDeleteKey(HKEY_CURRENT_USER, m_strKey, strName);
    }

    bool KeyBack(const std::string& strName)
    {
        return KeyExists(HKEY_CURRENT_USER, m_strKey + "\\" + strName);
    }

    // The combo item whose session lists the one action of that description.
    int ItemListing(const std::string& strDescription)
    {
        // Item 0 is the current session; session files follow.
        int nItems = static_cast<int>(windriver::GetComboBoxItems(m_hCombo).size());
        // Selects each item in turn and stops at the first match, leaving that session's actions
        // in the list; the caller can then check its rows. Returns -1 when no item lists the
        // description.
        for (int i = 0; i < nItems; ++i) {
            windriver::SelectComboBoxItem(m_hCombo, i);
            std::vector<std::string> vecRows = Rows(m_hList);
            if (std::find(vecRows.begin(), vecRows.end(), strDescription) != vecRows.end())
                return i;
        }
        return -1;
    }

    void CheckRows(std::initializer_list<int> rows)
    {
        for (int nRow : rows)
            windriver::SetListViewChecked(m_hList, nRow, true);
    }

    // Clicks "Restore selected" and answers the question; its text, empty when none came.
    std::string Restore(int nAnswer, bool* pbIcon = NULL, DWORD dwTimeout = windriver::dwDefaultTimeout)
    {
        // Returns the question's text, or an empty string when no question came within dwTimeout;
        // pbIcon reports whether the box had an icon.
        windriver::Click(m_run->Control(IDC_RESTORE_SELECTED));
        return windriver::AnswerMessageBox("Clearwell", nAnswer, m_run->ProcessId(), dwTimeout, pbIcon);
    }

    // Waits for the list to show that many rows after a restore.
    bool WaitRows(int nRows)
    {
        // Restores and refills happen after the click returns, so tests wait for the row count
        // instead of reading it at once.
        return windriver::WaitFor([&] { return windriver::GetListViewCount(m_hList) == nRows; });
    }

    SettingsFixture m_settings;
    RegFixture m_registry;
    std::string m_strKey;
    ClearwellCopy m_copy;
    std::unique_ptr<Clearwell> m_run;
    HWND m_hCombo = NULL;
    HWND m_hList = NULL;
};

TEST_F(BackupPageTest, ListsTheCurrentSessionAndEverySessionFileThatLoads)
{
    // Two files that must not load: ten stray bytes, and a session whose only record has 2 as its
    // first field, where the other tests use only 0 and 1.
    std::string strShort = m_copy.BackupFile("short.bkp", std::string(10, '\x07'));
    std::string strForeign = m_copy.BackupFile(
        "foreign.bkp", SessionFile(MakeTime(2009, 6, 1, 8, 0), {{2, "KEY:HKCU\\Kind2", "REGEDIT4\r\n"}}));
    m_copy.BackupFile("{older}.bkp", SessionFile(MakeTime(2007, 3, 5, 14, 30), {{0, "KEY:HKCU\\A", ""}}));
    m_copy.BackupFile("{newer}.bkp", SessionFile(MakeTime(2010, 12, 31, 9, 5), {}));
    std::string strShortBytes = ReadFile(strShort);
    std::string strForeignBytes = ReadFile(strForeign);

    // The current session's item shows the start time to the minute. Reading the clock before and
    // after Start lets the check accept either minute when the start crosses a minute boundary.
    SYSTEMTIME stBefore, stAfter;
    GetLocalTime(&stBefore);
    Start();
    GetLocalTime(&stAfter);

    std::vector<std::string> vecItems = windriver::GetComboBoxItems(m_hCombo);
    ASSERT_EQ(3u, vecItems.size());
    EXPECT_TRUE(vecItems[0] == "Current Session (" + ShownTime(stBefore) + ")" ||
                vecItems[0] == "Current Session (" + ShownTime(stAfter) + ")")
        << vecItems[0];
    // Only the two loadable files give items, compared as a set so their order in the combo does
    // not matter. The 09:05 shows ShownTime's zero padding.
    EXPECT_EQ((std::set<std::string>{"Session from 05 Mar 2007, 14:30", "Session from 31 Dec 2010, 09:05"}),
              std::set<std::string>(vecItems.begin() + 1, vecItems.end()));
    EXPECT_EQ(0, windriver::GetComboBoxSelection(m_hCombo));
    EXPECT_EQ(0, windriver::GetListViewCount(m_hList));
    EXPECT_TRUE(IsWindowVisible(m_hCombo));

    // Files that do not load are left as they were.
    EXPECT_TRUE(Close());
    EXPECT_EQ(strShortBytes, ReadFile(strShort));
    EXPECT_EQ(strForeignBytes, ReadFile(strForeign));
}

TEST_F(BackupPageTest, WithoutSessionFilesListsTheCurrentSessionAlone)
{
    Start();
    // Without files, the current session is the only item, and it has no actions yet.
    EXPECT_EQ(1u, windriver::GetComboBoxItems(m_hCombo).size());
    windriver::SelectComboBoxItem(m_hCombo, 0);
    EXPECT_EQ(0, windriver::GetListViewCount(m_hList));
}

TEST_F(BackupPageTest, ChoosingASessionListsItsActionsInOrderUnchecked)
{
    // Two key descriptions and one value description; the first field is 0 for "KEY:" descriptions
    // and 1 otherwise. The rows must keep the file's order: Zeta comes before .mid, so the list is
    // not sorted.
    std::vector<std::string> vecDescriptions = {"KEY:HKCU\\Zeta", "VALUE: Alpha (HKLM\\SOFTWARE\\X)",
                                                "KEY:HKCR\\.mid"};
    std::vector<SessionRecord> records;
    for (const std::string& strDescription : vecDescriptions)
        records.push_back({strDescription[0] == 'K' ? 0u : 1u, strDescription, "REGEDIT4\r\n\r\n"});
    m_copy.BackupFile("{three}.bkp", SessionFile(MakeTime(2008, 1, 2, 3, 4), records));
    Start();

    windriver::SelectComboBoxItem(m_hCombo, 1);
    EXPECT_EQ(vecDescriptions, Rows(m_hList));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(windriver::IsListViewChecked(m_hList, i)) << i;

    // Going back to the current session must empty the list again.
    windriver::SelectComboBoxItem(m_hCombo, 0);
    EXPECT_EQ(0, windriver::GetListViewCount(m_hList));
}

TEST_F(BackupPageTest, AsksOnlyForCheckedRowsWithoutIconAndNoChangesNothing)
{
    std::string strFile = m_copy.BackupFile(
        "{two}.bkp", SessionFile(MakeTime(2008, 1, 2, 3, 4), {DeletedKey("First"), DeletedKey("Second")}));
    std::string strBytes = ReadFile(strFile);
    Start();
    windriver::SelectComboBoxItem(m_hCombo, 1);
    ASSERT_EQ(2, windriver::GetListViewCount(m_hList));

    // Nothing checked: the page must not ask; it has handled the click once it goes on to the
    // next one.
    windriver::Click(m_run->Control(IDC_RESTORE_SELECTED));
    ASSERT_TRUE(m_run->Settle());
    // A zero timeout looks only once; that is enough because Settle has already returned.
    EXPECT_EQ(nullptr, windriver::WaitForWindow("#32770", "Clearwell", m_run->ProcessId(), 0))
        << "a question with nothing checked";

    CheckRows({0, 1});
    // Starts true so that only a box without an icon can make it false.
    bool bIcon = true;
    // Answering No must change nothing: the rows and their checks stay, neither key returns, and
    // the file keeps its bytes.
    EXPECT_EQ("Are you sure undo 2 operations", Restore(IDNO, &bIcon));
    EXPECT_FALSE(bIcon);
    ASSERT_TRUE(m_run->Settle());
    EXPECT_EQ(2, windriver::GetListViewCount(m_hList));
    EXPECT_TRUE(windriver::IsListViewChecked(m_hList, 0));
    EXPECT_FALSE(KeyBack("First"));
    EXPECT_FALSE(KeyBack("Second"));
    EXPECT_EQ(strBytes, ReadFile(strFile));
}

TEST_F(BackupPageTest, RestoringEveryActionOfASessionFileBringsTheDataBackAndEmptiesTheFile)
{
    std::vector<RegSnapshotKey> first, second;
    SYSTEMTIME st = MakeTime(2008, 1, 2, 3, 4);
    std::string strFile = m_copy.BackupFile(
        "{two}.bkp", SessionFile(st, {DeletedKey("First", &first), DeletedKey("Second", &second)}));
    Start();
    windriver::SelectComboBoxItem(m_hCombo, 1);
    CheckRows({0, 1});
    EXPECT_EQ("Are you sure undo 2 operations", Restore(IDYES));

    ASSERT_TRUE(WaitRows(0));
    EXPECT_EQ(first, SnapshotTree(HKEY_CURRENT_USER, m_strKey + "\\First"));
    EXPECT_EQ(second, SnapshotTree(HKEY_CURRENT_USER, m_strKey + "\\Second"));
    // An emptied file stays listed: the current session plus this one.
    EXPECT_EQ(2u, windriver::GetComboBoxItems(m_hCombo).size());
    SYSTEMTIME stFile = {};
    std::vector<SessionRecord> records;
    ASSERT_TRUE(ReadSessionFile(strFile, &records, &stFile));
    EXPECT_TRUE(records.empty());
    // The whole SYSTEMTIME, day of week and milliseconds included, must survive the file's
    // rewrite.
    EXPECT_EQ(0, memcmp(&st, &stFile, sizeof(st)));
}

TEST_F(BackupPageTest, ARestoreThatFailsKeepsItsRowAndItsRecord)
{
    std::string strFile = m_copy.BackupFile("{one}.bkp", SessionFile(MakeTime(2008, 1, 2, 3, 4), {DeletedKey("Kept")}));
    {
        // No temporary folder to write the restore file into.
        EnvFixture tmp("TMP", m_copy.Files().Path("missing folder"));
        EnvFixture temp("TEMP", m_copy.Files().Path("missing folder"));
        Start();
    }
    windriver::SelectComboBoxItem(m_hCombo, 1);
    CheckRows({0});
    EXPECT_EQ("Are you sure undo 1 operations", Restore(IDYES));
    // The restore, the refill and the file's rewrite are done before the page handles the next
    // click.
    ASSERT_TRUE(m_run->Settle());
    // The list is refilled from the file, so the failed action is back as an unchecked row, and
    // its record is kept.
    ASSERT_EQ(1, windriver::GetListViewCount(m_hList));
    EXPECT_FALSE(windriver::IsListViewChecked(m_hList, 0)) << "the row of the refill";
    EXPECT_FALSE(KeyBack("Kept"));
    EXPECT_EQ(1u, FileRecords(strFile).size());
}

// Another running copy restored the first action after this one listed the session, and the user
// changed its key since: this copy's restore leaves that key alone and restores the second only.
TEST_F(BackupPageTest, AnActionThatAnotherCopyRestoredMeanwhileIsNotImportedAgain)
{
    std::vector<RegSnapshotKey> second;
    SYSTEMTIME st = MakeTime(2008, 1, 2, 3, 4);
    SessionRecord firstRecord = DeletedKey("First");
    SessionRecord secondRecord = DeletedKey("Second", &second);
    std::string strFile = m_copy.BackupFile("{shared}.bkp", SessionFile(st, {firstRecord, secondRecord}));
    Start();
    windriver::SelectComboBoxItem(m_hCombo, 1);
    // The rows are read before the file changes below, so the page still lists both actions.
    ASSERT_TRUE(WaitRows(2));

    // Rewrites the file as the other copy would after restoring the first action: only the second
    // record is left.
    m_copy.BackupFile("{shared}.bkp", SessionFile(st, {secondRecord}));
    // A change to the first key that a second import of its record would overwrite.
    m_registry.Add(Sz(HKEY_CURRENT_USER, m_strKey + "\\First", "Text", "changed by the user"));
    std::vector<RegSnapshotKey> changed = SnapshotTree(HKEY_CURRENT_USER, m_strKey + "\\First");
    CheckRows({0, 1});
    EXPECT_EQ("Are you sure undo 2 operations", Restore(IDYES));

    ASSERT_TRUE(WaitRows(0));
    EXPECT_EQ(changed, SnapshotTree(HKEY_CURRENT_USER, m_strKey + "\\First"));
    EXPECT_EQ(second, SnapshotTree(HKEY_CURRENT_USER, m_strKey + "\\Second"));
    EXPECT_TRUE(FileRecords(strFile).empty());
    EXPECT_TRUE(Close());
}

// The user logs off after a restore whose record could not be taken out of its file then, another
// program having the file open meanwhile. The system may end the process as soon as the frame's
// WM_ENDSESSION has returned, and the test build does so then: the record is out of the file by
// then, or a later start would offer it again, and its restore would undo the user's changes.
class BackupPageLogOffTest : public BackupPageTest
{
protected:
    BackupPageLogOffTest() : BackupPageTest(TestBinFolder() + "\\ClearwellHooks.exe") {}
};

TEST_F(BackupPageLogOffTest, ARestoredRecordLeftInItsFileIsOutBeforeTheSessionEnds)
{
    SessionRecord restored = DeletedKey("Restored");
    SessionRecord kept = DeletedKey("Kept");
    std::string strFile = m_copy.BackupFile("{held}.bkp", SessionFile(MakeTime(2008, 1, 2, 3, 4), {restored, kept}));
    // The descriptions the file holds at the moment of the call.
    auto Stored = [&] {
        std::vector<std::string> vecDescriptions;
        for (const SessionRecord& record : FileRecords(strFile))
            vecDescriptions.push_back(record.strDescription);
        return vecDescriptions;
    };
    {
        // The hook is set only for the started program, as in the test above.
        EnvFixture hook("CLEARWELL_TEST_HOOK", "end-after-logoff");
        Start();
    }
    windriver::SelectComboBoxItem(m_hCombo, 1);
    ASSERT_TRUE(WaitRows(2));
    // Row 0 must be the record to restore, so that checking it restores that record and not the
    // other.
    ASSERT_EQ(restored.strDescription, windriver::GetListViewText(m_hList, 0, 0));
    CheckRows({0});

    // Another program reads the file: it shares reading and writing, not deleting, so that the
    // file cannot be replaced (Wine refuses to replace any file that is open).
    HANDLE hHeld = CreateFileA(strFile.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    EXPECT_EQ("Are you sure undo 1 operations", Restore(IDYES));
    // The restore and the page's save of the session are done before the next click is handled.
    bool bSettled = m_run->Settle();
    CloseHandle(hHeld);
    ASSERT_TRUE(bSettled);
    ASSERT_EQ(1, windriver::GetListViewCount(m_hList));
    ASSERT_TRUE(KeyBack("Restored"));
    // While the file was held, the restore happened but the record could not be taken out of the
    // file.
    ASSERT_EQ((std::vector<std::string>{restored.strDescription, kept.strDescription}), Stored())
        << "the rewrite did not fail";

    // Changes the restored key so that a later restore of the stale record would show up as a lost
    // change.
    m_registry.Add(Sz(HKEY_CURRENT_USER, m_strKey + "\\Restored", "Text", "changed by the user"));
    std::vector<RegSnapshotKey> changed = SnapshotTree(HKEY_CURRENT_USER, m_strKey + "\\Restored");
    m_run->LogOff(TRUE);

    EXPECT_EQ(0xE0DEu, m_run->WaitForExit()) << "ended by the test build";
    // By the session's end, only the kept record remains, and the user's change to the restored
    // key survives.
    EXPECT_EQ(std::vector<std::string>{kept.strDescription}, Stored());
    EXPECT_EQ(changed, SnapshotTree(HKEY_CURRENT_USER, m_strKey + "\\Restored"));
}

// The combo also changes without its list dropped: the list must follow it, so that the actions
// checked and restored, and the file written, are those of the session shown.
class BackupPageSessionChangeTest : public BackupPageTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // Posts a key press and release. The release's lParam has repeat count 1, bit 30 (key was
    // down) and bit 31 (key is being released), as a real key-up has.
    void PressComboKey(UINT nKey)
    {
        PostMessageA(m_hCombo, WM_KEYDOWN, nKey, 1);
        PostMessageA(m_hCombo, WM_KEYUP, nKey, 1 | (1u << 30) | (1u << 31));
    }

    // Moves the combo one item down in the parameter's way: the down arrow; a wheel notch down at
    // a point just inside the combo, in the screen coordinates WM_MOUSEWHEEL uses; or the dropped
    // list, the down arrow, then Escape.
    void NextSession()
    {
        std::string strWay = GetParam();
        if (strWay == "keyboard") {
            PressComboKey(VK_DOWN);
        } else if (strWay == "dropped list left with Escape") {
            PostMessageA(m_hCombo, CB_SHOWDROPDOWN, TRUE, 0);
            PressComboKey(VK_DOWN);
            PressComboKey(VK_ESCAPE);
        } else {
            RECT rc;
            GetWindowRect(m_hCombo, &rc);
            PostMessageA(m_hCombo, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(rc.left + 5, rc.top + 5));
        }
    }
};

TEST_P(BackupPageSessionChangeTest, RestoresAndSavesTheSessionShown)
{
    // Maps each key name to the path of the one session file that holds its deleted key.
    std::map<std::string, std::string> files = {
        {"First", m_copy.BackupFile("{first}.bkp", SessionFile(MakeTime(2008, 1, 2, 3, 4), {DeletedKey("First")}))},
        {"Second", m_copy.BackupFile("{second}.bkp", SessionFile(MakeTime(2009, 1, 2, 3, 4), {DeletedKey("Second")}))}};
    Start();

    std::set<std::string> restored;
    // The test does not assume which file is item 1 or 2: the last part of the row's path names
    // the shown session's key.
    for (int nItem = 1; nItem <= 2; ++nItem) {
        NextSession();
        ASSERT_TRUE(windriver::WaitFor([&] { return windriver::GetComboBoxSelection(m_hCombo) == nItem; }));
        ASSERT_TRUE(WaitRows(1)) << "the list follows the combo";
        std::string strRow = windriver::GetListViewText(m_hList, 0, 0);
        // For example, a row "KEY:HKCU\...\First" gives "First".
        std::string strName = strRow.substr(strRow.rfind('\\') + 1);
        ASSERT_EQ(1u, files.count(strName)) << strRow;
        CheckRows({0});
        EXPECT_EQ("Are you sure undo 1 operations", Restore(IDYES));
        ASSERT_TRUE(WaitRows(0));
        restored.insert(strName);
        // After each restore, exactly the restored keys are back and only their files are emptied,
        // which proves the list and the write used the session shown.
        for (const auto& file : files) {
            EXPECT_EQ(restored.count(file.first) != 0, KeyBack(file.first)) << file.first;
            EXPECT_EQ(restored.count(file.first) ? 0u : 1u, FileRecords(file.second).size()) << file.first;
        }
    }
}

// Each way runs as its own test case.
INSTANTIATE_TEST_SUITE_P(WaysOfChanging, BackupPageSessionChangeTest,
                         ::testing::Values("keyboard", "wheel", "dropped list left with Escape"));

// Session files come from disk and may hold any time at all.
TEST_F(BackupPageTest, ASessionWhoseTimeIsNoShowableDateSaysSoAndStillRestores)
{
    struct Case
    {
        const char* szName;
        SYSTEMTIME st;
    };
    // Fields out of range, a day that does not exist, and years from 0 to 65535. The page must
    // show every one of these as an unknown date.
    const Case cases[] = {
        {"Month13", MakeTime(2007, 13, 1, 10, 0)},
        {"Month0", MakeTime(2007, 0, 1, 10, 0)},
        {"February30", MakeTime(2007, 2, 30, 10, 0)},
        {"Day0", MakeTime(2007, 3, 0, 10, 0)},
        {"Hour24", MakeTime(2007, 3, 5, 24, 0)},
        {"Minute60", MakeTime(2007, 3, 5, 14, 60)},
        {"Before1970", MakeTime(1969, 12, 31, 23, 59)},
        {"Year1601", MakeTime(1601, 1, 1, 0, 0)},
        {"Year3001", MakeTime(3001, 1, 1, 0, 0)},
        {"Year65535", MakeTime(65535, 12, 31, 23, 59)},
        {"AllZero", MakeTime(0, 0, 0, 0, 0)},
    };
    for (const Case& c : cases)
        m_copy.BackupFile(std::string("{") + c.szName + "}.bkp",
                          SessionFile(c.st, {{0, std::string("KEY:HKCU\\") + c.szName, "REGEDIT4\r\n\r\n"}}));
    // 29 February 2007 does not exist, so this session is also undated; the test checks that
    // restoring from it still works.
    std::string strRestored = m_copy.BackupFile("{restored}.bkp", SessionFile(MakeTime(2007, 2, 29, 1, 0), {DeletedKey("Restored")}));
    // 29 February 2008 exists in a leap year, so this is the one session that keeps a date.
    m_copy.BackupFile("{valid}.bkp", SessionFile(MakeTime(2008, 2, 29, 23, 59), {}));
    Start();

    std::vector<std::string> vecItems = windriver::GetComboBoxItems(m_hCombo);
    // One current session, one item per case, and the two files above.
    ASSERT_EQ(1 + std::size(cases) + 2, vecItems.size());
    EXPECT_EQ(std::size(cases) + 1,
              static_cast<size_t>(std::count(vecItems.begin(), vecItems.end(), "Session from an unknown date")));
    EXPECT_EQ(1, std::count(vecItems.begin(), vecItems.end(), "Session from 29 Feb 2008, 23:59"));
    for (const Case& c : cases) {
        // All the undated items share one label, so each case is found by the action it lists.
        int nItem = ItemListing(std::string("KEY:HKCU\\") + c.szName);
        ASSERT_GT(nItem, 0) << c.szName;
        EXPECT_EQ("Session from an unknown date", vecItems[nItem]) << c.szName;
    }

    // ItemListing leaves that session selected, so its only action is row 0.
    ASSERT_GT(ItemListing("KEY:HKCU\\" + m_strKey + "\\Restored"), 0);
    CheckRows({0});
    EXPECT_EQ("Are you sure undo 1 operations", Restore(IDYES));
    ASSERT_TRUE(WaitRows(0));
    EXPECT_TRUE(KeyBack("Restored"));
    EXPECT_TRUE(FileRecords(strRestored).empty());
}

// The engine keeps the current session's file current: a restore from it takes the restored
// records out of the file at once.
TEST_F(BackupPageTest, RestoringFromTheCurrentSessionLeavesItsFileHoldingWhatRemains)
{
    // The process id makes the value names unique to this run, so the Startup page rows can be
    // told apart from real entries.
    std::string strSuffix = std::to_string(GetCurrentProcessId());
    std::vector<std::string> vecNames = {"ClearwellPagesA" + strSuffix, "ClearwellPagesB" + strSuffix};
    for (const std::string& strName : vecNames)
        m_registry.Add(Sz(HKEY_CURRENT_USER, szRunKey, strName, "C:\\" + strName + ".exe"));
    Start();

    ASSERT_TRUE(ShowPage(*m_run, PAGE_STARTUP, IDC_STARTUP_LIST));
    HWND hStartup = m_run->Control(IDC_STARTUP_LIST);
    for (int i = 0; i < windriver::GetListViewCount(hStartup); ++i) {
        std::string strName = windriver::GetListViewText(hStartup, i, 0);
        if (std::find(vecNames.begin(), vecNames.end(), strName) != vecNames.end())
            windriver::SetListViewChecked(hStartup, i, true);
    }
    // The deletion is done by the program, so it becomes two actions of the current session.
    windriver::Click(m_run->Control(IDC_REMOVE_STARTUP));
    EXPECT_EQ("Are you sure DELETE 2 startup program(s)?\nPlease confirm.",
              windriver::AnswerMessageBox("Clearwell", IDYES, m_run->ProcessId()));
    ASSERT_TRUE(windriver::WaitFor([&] { return !ValueExists(HKEY_CURRENT_USER, szRunKey, vecNames[1]); }));

    ASSERT_TRUE(ShowPage(*m_run, PAGE_BACKUP, IDC_SESSION_COMBO));
    windriver::SelectComboBoxItem(m_hCombo, 0);
    ASSERT_EQ(2, windriver::GetListViewCount(m_hList));
    // The current session's actions are already kept in a file, the only one in the folder.
    std::vector<std::string> vecFiles = m_copy.BackupFiles();
    ASSERT_EQ(1u, vecFiles.size());
    std::string strFile = m_copy.BackupFolder() + "\\" + vecFiles[0];

    // The order of the two rows is not assumed: nFirst is the row naming the first value.
    int nFirst = windriver::GetListViewText(m_hList, 0, 0).find(vecNames[0]) != std::string::npos ? 0 : 1;
    std::string strRemaining = windriver::GetListViewText(m_hList, 1 - nFirst, 0);
    CheckRows({nFirst});
    EXPECT_EQ("Are you sure undo 1 operations", Restore(IDYES));
    ASSERT_TRUE(WaitRows(1));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, szRunKey, vecNames[0]));
    // Only the unrestored action is left in the file, right after the restore and before the
    // program exits.
    std::vector<SessionRecord> records = FileRecords(strFile);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(strRemaining, records[0].strDescription);

    CheckRows({0});
    EXPECT_EQ("Are you sure undo 1 operations", Restore(IDYES));
    ASSERT_TRUE(WaitRows(0));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, szRunKey, vecNames[1]));
    // Once no records remain, the file may already be gone; if it is still there, it must hold
    // none.
    if (FileExists(strFile)) {
        EXPECT_TRUE(FileRecords(strFile).empty());
    }
    EXPECT_TRUE(Close());
    // Checked after the exit, when the program has finished with its session file.
    EXPECT_TRUE(m_copy.BackupFiles().empty()) << "a session without actions leaves no file";
}
}
