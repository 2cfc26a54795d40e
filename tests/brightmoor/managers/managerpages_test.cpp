// The IE plug-in, start-up and uninstall pages, through Clearwell's window: the question before
// each action, the entries it acts on, the refill, and the removals kept as restorable backups.
// The three pages are one family: most cases run on each of them from one table.
#include "clearwelltest.h"
#include "mainview.h"
#include "pagetest.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace clearwelltest;
using namespace pagetest;
using namespace testsupport;

namespace
{
// Start-up entries are value names under this key; the test writes and deletes them in
// HKEY_CURRENT_USER, and one test also writes one in HKEY_LOCAL_MACHINE.
const char szRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char szUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char szBhoKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";

// A class id of the test's own for a plug-in name.
std::string ClsidOf(const std::string& strName)
{
    // The formatted id is 38 characters, so 40 leaves room for the terminator.
    char szClsid[40];
    // Only the low 48 bits of the name's hash are kept, so they fill the last group of exactly 12
    // hex digits; the same name always gives the same id within one build.
    snprintf(szClsid, sizeof(szClsid), "{C1EA0000-0000-0000-0000-%012llX}",
             static_cast<unsigned long long>(std::hash<std::string>()(strName) & 0xFFFFFFFFFFFFull));
    return szClsid;
}

// Gives the same shape as a snapshot of a key: nothing when the value is missing, otherwise one
// key with an empty relative path holding just that value.
std::vector<RegSnapshotKey> ValueState(HKEY hRoot, const std::string& strKey, const std::string& strName)
{
    RegValueData value = {};
    if (!ReadValue(hRoot, strKey, strName, &value.dwType, &value.data))
        return {};
    return {{"", {{strName, value}}}};
}

// One entry of a page's list, made in the registry by the test.
struct ManagerPage
{
    // Used as the suffix of each instantiated test's name and in traces.
    const char* szName;
    int nPage;
    int nList;
    int nMiddle;
    // A printf format whose %d takes the number of checked rows; Prompt fills it in.
    const char* szMiddlePrompt;
    // True when answering Yes to the middle button reads the list again, which also clears the
    // checks; the right button is treated as always refilling.
    bool bMiddleRefills;
    int nRight;
    const char* szRightPrompt;
    // Writes the entry; strCommand is what it runs (start-up and uninstall entries).
    std::function<void(RegFixture&, const std::string& strName, const std::string& strCommand)> fnAdd;
    // The entry's text in the first column.
    std::function<std::string(const std::string& strName)> fnRow;
    // What the registry holds of the entry: empty once it is gone.
    std::function<std::vector<RegSnapshotKey>(const std::string& strName)> fnState;
    // The description of its removal's backup action.
    std::function<std::string(const std::string& strName)> fnDescription;
};

// The order is relied on below: index 0 is the IE plug-in page, 1 the start-up page, 2 the
// uninstall page.
const ManagerPage pages[] = {
    {"IEPlugins", PAGE_IEPLUGINS, IDC_PLUGIN_LIST,
     IDC_UNREGISTER_PLUGIN, "Are you sure you would like to UNREGISTER %d IE plugin entry(s)?\nPlease confirm.", false,
     IDC_REMOVE_PLUGIN, "Are you sure DELETE %d IE plugins entry(s)?\nPlease confirm.",
     [](RegFixture& registry, const std::string& strName, const std::string&) {
         // The page lists the plug-in from its key under Browser Helper Objects; the CLSID keys
         // give its name and the file it shows, "C:\<name>.dll".
         std::string strClsid = ClsidOf(strName);
         registry.Add(Key(HKEY_LOCAL_MACHINE, std::string(szBhoKey) + "\\" + strClsid));
         registry.Add(Sz(HKEY_CLASSES_ROOT, "CLSID\\" + strClsid, "", strName));
         registry.Add(Sz(HKEY_CLASSES_ROOT, "CLSID\\" + strClsid + "\\InprocServer32", "", "C:\\" + strName + ".dll"));
     },
     [](const std::string& strName) { return strName; },
     [](const std::string& strName) {
         // Only the helper-object key is looked at, so the CLSID keys written above may remain
         // after a removal and the entry still counts as gone.
         std::string strKey = std::string(szBhoKey) + "\\" + ClsidOf(strName);
         return KeyExists(HKEY_LOCAL_MACHINE, strKey) ? SnapshotTree(HKEY_LOCAL_MACHINE, strKey)
                                                      : std::vector<RegSnapshotKey>();
     },
     [](const std::string& strName) { return std::string("KEY:HKLM\\") + szBhoKey + "\\" + ClsidOf(strName); }},
    {"Startup", PAGE_STARTUP, IDC_STARTUP_LIST,
     IDC_RUN_STARTUP, "Are you sure RUN %d startup program(s)?\nPlease confirm.", false,
     IDC_REMOVE_STARTUP, "Are you sure DELETE %d startup program(s)?\nPlease confirm.",
     [](RegFixture& registry, const std::string& strName, const std::string& strCommand) {
         // The value's name is the entry's name and its data is the command the page runs.
         registry.Add(Sz(HKEY_CURRENT_USER, szRunKey, strName, strCommand));
     },
     [](const std::string& strName) { return strName; },
     [](const std::string& strName) { return ValueState(HKEY_CURRENT_USER, szRunKey, strName); },
     [](const std::string& strName) { return "VALUE: " + strName + " (HKCU\\" + szRunKey + ")"; }},
    {"Uninstall", PAGE_UNINSTALL, IDC_UNINSTALL_LIST,
     IDC_UNINSTALL_PROGRAM, "Are you sure UNINSTALL %d application(s)?\nPlease confirm.", true,
     IDC_REMOVE_UNINSTALL, "Are you sure DELETE %d uninstall entry(s)?\nPlease confirm.",
     [](RegFixture& registry, const std::string& strName, const std::string& strCommand) {
         // Each entry is a key named after the entry; the list shows DisplayName, which is why
         // fnRow appends " Application".
         std::string strKey = std::string(szUninstallKey) + "\\" + strName;
         registry.Add(Sz(HKEY_LOCAL_MACHINE, strKey, "DisplayName", strName + " Application"));
         registry.Add(Sz(HKEY_LOCAL_MACHINE, strKey, "UninstallString", strCommand));
     },
     [](const std::string& strName) { return strName + " Application"; },
     [](const std::string& strName) {
         std::string strKey = std::string(szUninstallKey) + "\\" + strName;
         return KeyExists(HKEY_LOCAL_MACHINE, strKey) ? SnapshotTree(HKEY_LOCAL_MACHINE, strKey)
                                                      : std::vector<RegSnapshotKey>();
     },
     [](const std::string& strName) { return std::string("KEY:HKLM\\") + szUninstallKey + "\\" + strName; }},
};

// Names the case of a page in the test's name.
void PrintTo(const ManagerPage& page, std::ostream* pStream)
{
    *pStream << page.szName;
}

// For example, the start-up page's right prompt with 2 gives "Are you sure DELETE 2 startup
// program(s)?\nPlease confirm.", the text the message box is expected to show.
std::string Prompt(const char* szFormat, int nCount)
{
    char szText[256];
    snprintf(szText, sizeof(szText), szFormat, nCount);
    return szText;
}

// Members are destroyed in reverse order of declaration, so the running Clearwell in m_run goes
// before the copy, markers, registry and settings fixtures.
class ManagerPageTest : public ::testing::Test
{
protected:
    // Entry names of this test process: no other test and no earlier run has them.
    std::string Name(const std::string& strName)
    {
        // In process 4120, Name("Kept") is "ClearwellPagesKept4120"; fnAdd, fnRow and fnState all
        // take this full name.
        return "ClearwellPages" + strName + std::to_string(GetCurrentProcessId());
    }

    // A command that leaves a file behind when it runs; the file's path.
    std::string MarkerCommand(const std::string& strName, std::string* pstrCommand)
    {
        // The marker lives in the test's own markers folder; it exists only if the command
        // actually ran, since the echo output is redirected into it.
        std::string strMarker = m_markers.Path(strName + ".txt");
        *pstrCommand = "cmd.exe /c echo ran> \"" + strMarker + "\"";
        return strMarker;
    }

    void Start(const ManagerPage& page)
    {
        // RowOf and WaitGone read m_pPage, so it must be set before either is used.
        m_pPage = &page;
        // The copy's folder is also given as the program's current folder.
        m_run.reset(new Clearwell(m_copy.Exe(), m_copy.Folder()));
        ASSERT_TRUE(m_run->Start());
        // Waits until the page's list control is there before its handle is taken.
        ASSERT_TRUE(ShowPage(*m_run, page.nPage, page.nList));
        m_hList = m_run->Control(page.nList);
        ASSERT_TRUE(m_hList);
    }

    // Read afresh on each call, so it reflects any refill the page has done since.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> vecRows;
        for (int i = 0; i < windriver::GetListViewCount(m_hList); ++i)
            vecRows.push_back(windriver::GetListViewText(m_hList, i, 0));
        return vecRows;
    }

    int RowOf(const std::string& strName) const
    {
        std::vector<std::string> vecRows = Rows();
        // Compared with the page's row text, not the bare name, so an uninstall entry is found by
        // its DisplayName; with duplicate rows the first one is returned.
        auto it = std::find(vecRows.begin(), vecRows.end(), m_pPage->fnRow(strName));
        return it == vecRows.end() ? -1 : static_cast<int>(it - vecRows.begin());
    }

    void Check(const std::string& strName)
    {
        // A name that is not listed fails the test here rather than checking some other row.
        int nRow = RowOf(strName);
        ASSERT_GE(nRow, 0) << strName;
        windriver::SetListViewChecked(m_hList, nRow, true);
    }

    // Also true for an empty list.
    bool NoRowChecked() const
    {
        for (int i = 0; i < windriver::GetListViewCount(m_hList); ++i) {
            if (windriver::IsListViewChecked(m_hList, i))
                return false;
        }
        return true;
    }

    // Clicks the button and answers its question; the question's text.
    std::string Act(int nButton, int nAnswer, bool* pbIcon = NULL)
    {
        // The question is answered inside the app's process; its text is returned so tests can
        // compare it with Prompt.
        windriver::Click(m_run->Control(nButton));
        return windriver::AnswerMessageBox("Clearwell", nAnswer, m_run->ProcessId(),
                                           windriver::dwDefaultTimeout, pbIcon);
    }

    bool WaitGone(const std::string& strName)
    {
        // Polls the registry through the page's fnState; false if the entry is still there when
        // WaitFor gives up.
        return windriver::WaitFor([&] { return m_pPage->fnState(strName).empty(); });
    }

    // The rows of the current session on the Backup & Restore page, after choosing it again.
    std::vector<std::string> CurrentSessionRows()
    {
        // Choosing the page again makes it read the backups anew; item 0 of the combo box is taken
        // as the current session.
        EXPECT_TRUE(ShowPage(*m_run, PAGE_BACKUP, IDC_SESSION_COMBO));
        windriver::SelectComboBoxItem(m_run->Control(IDC_SESSION_COMBO), 0);
        HWND hActions = m_run->Control(IDC_ACTION_LIST);
        std::vector<std::string> vecRows;
        for (int i = 0; i < windriver::GetListViewCount(hActions); ++i)
            vecRows.push_back(windriver::GetListViewText(hActions, i, 0));
        return vecRows;
    }

    SettingsFixture m_settings;
    RegFixture m_registry;
    FileFixture m_markers{"markers"};
    ClearwellCopy m_copy;
    std::unique_ptr<Clearwell> m_run;
    // Stays NULL until Start runs, or until a test sets it directly without calling Start.
    const ManagerPage* m_pPage = NULL;
    HWND m_hList = NULL;
};

// Each TEST_P runs once for every row of pages.
class EveryManagerPageTest : public ManagerPageTest, public ::testing::WithParamInterface<ManagerPage>
{
};

TEST_P(EveryManagerPageTest, EachActionAsksWithTheCountEvenZeroAndOnlyYesGoesOn)
{
    const ManagerPage& page = GetParam();
    // The entry exists before the page reads its list, so it is shown but is never checked.
    page.fnAdd(m_registry, Name("Listed"), "C:\\listed.exe");
    Start(page);
    ASSERT_GE(RowOf(Name("Listed")), 0);

    struct Action
    {
        int nButton;
        const char* szPrompt;
        bool bRefills;
        const char* szLate;
    };
    // Each action is tried twice, first with No and then with Yes, and nothing is checked either
    // time.
    for (const Action& action : {Action{page.nMiddle, page.szMiddlePrompt, page.bMiddleRefills, "LateMiddle"},
                                 Action{page.nRight, page.szRightPrompt, true, "LateRight"}}) {
        SCOPED_TRACE(action.szPrompt);
        // Made after the page read its list: only a refill shows it.
        page.fnAdd(m_registry, Name(action.szLate), "C:\\late.exe");

        bool bIcon = false;
        // Nothing is checked, so the question still appears and its count is 0.
        EXPECT_EQ(Prompt(action.szPrompt, 0), Act(action.nButton, IDNO, &bIcon));
        EXPECT_TRUE(bIcon);
        // A refill would be done before the page handles the next click.
        ASSERT_TRUE(m_run->Settle());
        // After No, the list is still the first reading, so the late entry is absent.
        EXPECT_EQ(-1, RowOf(Name(action.szLate))) << "No refills nothing";

        EXPECT_EQ(Prompt(action.szPrompt, 0), Act(action.nButton, IDYES));
        // Only unregister reports completion, even with nothing to act on; that box must be
        // answered before the page goes on.
        if (action.nButton == IDC_UNREGISTER_PLUGIN) {
            EXPECT_EQ("Operation has been completed!",
                      windriver::AnswerMessageBox("Completed", IDOK, m_run->ProcessId()));
        }
        // With Yes, a refilling action shows the late entry, and one that does not refill leaves
        // it missing once the page has settled.
        if (action.bRefills) {
            EXPECT_TRUE(windriver::WaitFor([&] { return RowOf(Name(action.szLate)) >= 0; }));
        } else {
            ASSERT_TRUE(m_run->Settle());
            EXPECT_EQ(-1, RowOf(Name(action.szLate)));
        }
        // With nothing checked, Yes must leave the listed entry in the registry.
        EXPECT_FALSE(page.fnState(Name("Listed")).empty()) << "nothing was checked";
    }
    EXPECT_TRUE(m_run->IsRunning());
}

TEST_P(EveryManagerPageTest, RemoveTakesTheCheckedEntriesOnlyAndRefillsUnchecked)
{
    const ManagerPage& page = GetParam();
    for (const char* szName : {"First", "Kept", "Third"})
        page.fnAdd(m_registry, Name(szName), "C:\\program.exe");
    Start(page);
    Check(Name("First"));
    Check(Name("Third"));

    // Two rows are checked, so the count is 2.
    EXPECT_EQ(Prompt(page.szRightPrompt, 2), Act(page.nRight, IDYES));
    ASSERT_TRUE(WaitGone(Name("First")));
    ASSERT_TRUE(WaitGone(Name("Third")));
    // The unchecked entry between the two checked ones must survive.
    EXPECT_FALSE(page.fnState(Name("Kept")).empty());
    // The registry changes before the list is read again, so the rows are waited for separately.
    ASSERT_TRUE(windriver::WaitFor([&] { return RowOf(Name("First")) < 0 && RowOf(Name("Third")) < 0; }));
    EXPECT_GE(RowOf(Name("Kept")), 0);
    // The refill shows the kept entry unchecked.
    EXPECT_TRUE(NoRowChecked());
}

// "Fix errors" on the Scan & Fix page may delete an entry that this page still lists.
TEST_P(EveryManagerPageTest, AStaleRowIsActedOnWithoutACrashAndKeepsNoBackup)
{
    const ManagerPage& page = GetParam();
    page.fnAdd(m_registry, Name("Stale"), "C:\\stale.exe");
    Start(page);
    Check(Name("Stale"));
    std::vector<RegSnapshotKey> state = page.fnState(Name("Stale"));
    // Each branch deletes exactly what that page's fnState reads, so the check that follows holds
    // on every page.
    if (page.nPage == PAGE_STARTUP)
        RegDeleteKeyValueA(HKEY_CURRENT_USER, szRunKey, Name("Stale").c_str());
    else if (page.nPage == PAGE_UNINSTALL)
        DeleteKeyTree(HKEY_LOCAL_MACHINE, std::string(szUninstallKey) + "\\" + Name("Stale"));
    else
        DeleteKeyTree(HKEY_LOCAL_MACHINE, std::string(szBhoKey) + "\\" + ClsidOf(Name("Stale")));
    ASSERT_TRUE(page.fnState(Name("Stale")).empty());

    // The row is still listed and checked, so the count stays 1 even though its entry is gone.
    EXPECT_EQ(Prompt(page.szRightPrompt, 1), Act(page.nRight, IDYES));
    // The page must still refill and drop the row.
    ASSERT_TRUE(windriver::WaitFor([&] { return RowOf(Name("Stale")) < 0; }));
    EXPECT_TRUE(m_run->IsRunning());
    // Nothing was deleted, so the current session has no backup action.
    EXPECT_TRUE(CurrentSessionRows().empty());
}

TEST_P(EveryManagerPageTest, EachRemovalIsListedOnTheBackupPageAndRestores)
{
    const ManagerPage& page = GetParam();
    // A command with spaces and an argument checks that the restore brings the data back whole.
    page.fnAdd(m_registry, Name("Restored"), "C:\\Program Files\\Restored\\restored.exe /quiet");
    // Taken before the page starts, so it is the state the restore must reproduce.
    std::vector<RegSnapshotKey> state = page.fnState(Name("Restored"));
    Start(page);
    Check(Name("Restored"));
    EXPECT_EQ(Prompt(page.szRightPrompt, 1), Act(page.nRight, IDYES));
    ASSERT_TRUE(WaitGone(Name("Restored")));

    // Exactly one backup action, described in the page's own format.
    EXPECT_EQ(std::vector<std::string>{page.fnDescription(Name("Restored"))}, CurrentSessionRows());
    HWND hActions = m_run->Control(IDC_ACTION_LIST);
    windriver::SetListViewChecked(hActions, 0, true);
    windriver::Click(m_run->Control(IDC_RESTORE_SELECTED));
    // One action is checked, hence "1 operations".
    EXPECT_EQ("Are you sure undo 1 operations", windriver::AnswerMessageBox("Clearwell", IDYES, m_run->ProcessId()));
    // The restored action leaves the list; the registry is compared only after that.
    ASSERT_TRUE(windriver::WaitFor([&] { return windriver::GetListViewCount(hActions) == 0; }));
    EXPECT_EQ(state, page.fnState(Name("Restored")));
}

// The name generator uses szName, so the cases appear as
// Pages/EveryManagerPageTest.<test>/IEPlugins, Startup and Uninstall.
INSTANTIATE_TEST_SUITE_P(Pages, EveryManagerPageTest, ::testing::ValuesIn(pages),
                         [](const ::testing::TestParamInfo<ManagerPage>& info) { return info.param.szName; });

TEST_F(ManagerPageTest, ARunValueOfBothHivesGivesTwoRowsAndEachRemovalTakesItsOwn)
{
    std::string strName = Name("Twice");
    m_registry.Add(Sz(HKEY_LOCAL_MACHINE, szRunKey, strName, "C:\\machine.exe"));
    m_registry.Add(Sz(HKEY_CURRENT_USER, szRunKey, strName, "C:\\user.exe"));
    // pages[1] is the start-up page.
    Start(pages[1]);

    std::vector<int> vecRows;
    for (int i = 0; i < windriver::GetListViewCount(m_hList); ++i) {
        if (windriver::GetListViewText(m_hList, i, 0) == strName)
            vecRows.push_back(i);
    }
    // One row for each hive, with the same name in the first column.
    ASSERT_EQ(2u, vecRows.size());
    // The machine row is expected before the user row; column 1 holds the command.
    EXPECT_EQ("C:\\machine.exe", windriver::GetListViewText(m_hList, vecRows[0], 1));
    EXPECT_EQ("C:\\user.exe", windriver::GetListViewText(m_hList, vecRows[1], 1));

    // The user row is checked directly, because RowOf would find the machine row first.
    windriver::SetListViewChecked(m_hList, vecRows[1], true);
    EXPECT_EQ(Prompt(pages[1].szRightPrompt, 1), Act(IDC_REMOVE_STARTUP, IDYES));
    // Only the current user's value may go; the machine's value must stay.
    ASSERT_TRUE(windriver::WaitFor([&] { return !ValueExists(HKEY_CURRENT_USER, szRunKey, strName); }));
    EXPECT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, szRunKey, strName));
    ASSERT_TRUE(windriver::WaitFor([&] {
        std::vector<std::string> vecNames = Rows();
        return std::count(vecNames.begin(), vecNames.end(), strName) == 1;
    }));
    // After the refill the only remaining row is the machine's, so RowOf finds it.
    EXPECT_EQ("C:\\machine.exe", windriver::GetListViewText(m_hList, RowOf(strName), 1));
}

// Run Selected and Uninstall start the checked entries' commands; Uninstall then reads the list
// again (its command has not removed the entry, and the page does not wait for it anyway), which
// clears the checks, while Run leaves the list as it was.
TEST_F(ManagerPageTest, RunAndUninstallStartTheCheckedCommandsOnly)
{
    // Only the start-up and uninstall pages have middle buttons that run commands.
    for (const ManagerPage* pPage : {&pages[1], &pages[2]}) {
        SCOPED_TRACE(pPage->szName);
        std::string strGoCommand, strStayCommand;
        // Markers are named after the page, so the two passes use different files.
        std::string strGoMarker = MarkerCommand(std::string(pPage->szName) + "Go", &strGoCommand);
        std::string strStayMarker = MarkerCommand(std::string(pPage->szName) + "Stay", &strStayCommand);
        pPage->fnAdd(m_registry, Name("Go"), strGoCommand);
        pPage->fnAdd(m_registry, Name("Stay"), strStayCommand);
        Start(*pPage);
        Check(Name("Go"));

        // One row is checked, so the count is 1.
        EXPECT_EQ(Prompt(pPage->szMiddlePrompt, 1), Act(pPage->nMiddle, IDYES));
        EXPECT_TRUE(windriver::WaitFor([&] { return FileExists(strGoMarker); }));
        // Once the page has handled the click, whatever it started has been started; once those
        // programs have ended, their markers are written.
        ASSERT_TRUE(m_run->Settle());
        EXPECT_TRUE(m_run->WaitForStartedProgramsToEnd());
        // The unchecked entry's command must not have run.
        EXPECT_FALSE(FileExists(strStayMarker));
        ASSERT_GE(RowOf(Name("Go")), 0);
        // For the example of start-up, which does not refill, the Go row keeps its check; for
        // uninstall, which refills, it comes back unchecked.
        EXPECT_EQ(!pPage->bMiddleRefills, windriver::IsListViewChecked(m_hList, RowOf(Name("Go"))));
        EXPECT_FALSE(windriver::IsListViewChecked(m_hList, RowOf(Name("Stay"))));
        // Each pass closes its Clearwell before the next pass calls Start.
        m_run->ClickCloseButton();
        EXPECT_EQ(0u, m_run->WaitForExit());
    }
}

// Run Selected and Uninstall wait while each program they start gets ready, and meanwhile take
// the messages that other programs send, with the main window enabled: a close or a log-off then
// is held until the page's loop is done, starts nothing more, and ends the program normally. The
// test build makes any use of the destroyed frame or page end the program with a fault's code.
TEST_F(ManagerPageTest, ACloseWhileAStartedProgramGetsReadyWaitsForThePage)
{
    for (const ManagerPage* pPage : {&pages[1], &pages[2]}) {
        for (bool bLogOff : {false, true}) {
            SCOPED_TRACE(std::string(pPage->szName) + (bLogOff ? " log-off" : " close"));
            // Each page and mode gets its own event names, so a pass cannot see a signal left set
            // by an earlier one.
            std::string strEvent = Name(std::string(pPage->szName) + (bLogOff ? "LogOff" : "Close"));
            HANDLE hStarted = ::CreateEventA(NULL, TRUE, FALSE, (strEvent + ".started").c_str());
            HANDLE hGo = ::CreateEventA(NULL, TRUE, FALSE, (strEvent + ".go").c_str());
            ASSERT_TRUE(hStarted && hGo);
            std::string strLaterCommand;
            std::string strLaterMarker = MarkerCommand(strEvent + "Later", &strLaterCommand);
            // Rows in the order of the names.
            pPage->fnAdd(m_registry, Name("1Busy"), "\"" + ToWindowsPath(BUSY_PROGRAM) + "\" " + strEvent);
            pPage->fnAdd(m_registry, Name("2Later"), strLaterCommand);
            // Set directly because this test starts the test build itself instead of calling
            // Start.
            m_pPage = pPage;
            {
                // The variable is in scope only while the test build is being started.
                EnvFixture guard("CLEARWELL_TEST_HOOK", "guard-frame");
                m_run.reset(new Clearwell(Clearwell::TestBuild("ClearwellHooks.exe")));
                ASSERT_TRUE(m_run->Start());
            }
            ASSERT_TRUE(ShowPage(*m_run, pPage->nPage, pPage->nList));
            m_hList = m_run->Control(pPage->nList);
            // The busy program must come first, so that the page is still waiting on it when the
            // request arrives and the later entry is still to come.
            ASSERT_LT(RowOf(Name("1Busy")), RowOf(Name("2Later")));
            Check(Name("1Busy"));
            Check(Name("2Later"));

            // Both rows are checked, so the count is 2.
            EXPECT_EQ(Prompt(pPage->szMiddlePrompt, 2), Act(pPage->nMiddle, IDYES));
            // The busy program has signalled, so the page is now waiting for it to become ready.
            ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hStarted, windriver::dwDefaultTimeout));
            HWND hFrame = m_run->Frame();
            DWORD_PTR dwResult = 0;
            if (bLogOff)
                m_run->LogOff(TRUE);
            else
                ::SendMessageTimeoutA(hFrame, WM_CLOSE, 0, 0, SMTO_NORMAL, 30000, &dwResult);
            // Whatever the close or log-off did, the frame must still exist while the page's loop
            // is running.
            EXPECT_TRUE(::IsWindow(hFrame)) << "the window was destroyed under the page";
            ::SetEvent(hGo);
            // An exit code of 0 means the test build saw no use of the destroyed frame or page.
            EXPECT_EQ(0u, m_run->WaitForExit());
            EXPECT_TRUE(m_run->WaitForStartedProgramsToEnd());
            // The close or log-off must stop the loop before it reaches the second checked entry.
            EXPECT_FALSE(FileExists(strLaterMarker)) << "a program was started after the request";
            ::CloseHandle(hGo);
            ::CloseHandle(hStarted);
        }
    }
}

TEST_F(ManagerPageTest, ListsEveryKindOfPluginWithItsTypeAndFile)
{
    // The toolbar and extension are registered by hand because fnAdd writes only helper objects.
    std::string strToolbar = ClsidOf(Name("Toolbar"));
    std::string strExtension = ClsidOf(Name("Extension"));
    pages[0].fnAdd(m_registry, Name("Helper"), "");
    // For a toolbar, the class id is the value's name under the Toolbar key.
    m_registry.Add(Binary(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar", strToolbar, ""));
    m_registry.Add(Sz(HKEY_CLASSES_ROOT, "CLSID\\" + strToolbar, "", Name("Toolbar")));
    m_registry.Add(Sz(HKEY_CLASSES_ROOT, "CLSID\\" + strToolbar + "\\InprocServer32", "", "C:\\bar.dll"));
    std::string strExtensionKey = "SOFTWARE\\Microsoft\\Internet Explorer\\Extensions\\" + strExtension;
    // An extension has no CLSID entry; its name and file come from ButtonText and Exec.
    m_registry.Add(Sz(HKEY_LOCAL_MACHINE, strExtensionKey, "ButtonText", Name("Extension")));
    m_registry.Add(Sz(HKEY_LOCAL_MACHINE, strExtensionKey, "Exec", "C:\\button.exe"));
    Start(pages[0]);

    struct Row
    {
        std::string strName;
        const char* szType;
        const char* szFile;
    };
    for (const Row& row : {Row{Name("Helper"), "BHO", ""}, Row{Name("Toolbar"), "Toolbar", "C:\\bar.dll"},
                           Row{Name("Extension"), "Exten.", "C:\\button.exe"}}) {
        int nRow = RowOf(row.strName);
        ASSERT_GE(nRow, 0) << row.strName;
        EXPECT_EQ(row.szType, windriver::GetListViewText(m_hList, nRow, 1));
        // An empty szFile stands for the helper object, whose file is the "C:\<name>.dll" that
        // fnAdd wrote; column 2 holds the file.
        EXPECT_EQ(*row.szFile ? row.szFile : "C:\\" + row.strName + ".dll", windriver::GetListViewText(m_hList, nRow, 2));
    }
}

TEST_F(ManagerPageTest, UnregisterReportsCompletionAndKeepsTheChecks)
{
    pages[0].fnAdd(m_registry, Name("Plugin"), "");
    Start(pages[0]);
    Check(Name("Plugin"));
    // One row is checked, so the count is 1.
    EXPECT_EQ(Prompt(pages[0].szMiddlePrompt, 1), Act(IDC_UNREGISTER_PLUGIN, IDYES));
    bool bIcon = false;
    EXPECT_EQ("Operation has been completed!",
              windriver::AnswerMessageBox("Completed", IDOK, m_run->ProcessId(), windriver::dwDefaultTimeout, &bIcon));
    EXPECT_TRUE(bIcon);
    // Unregister does not refill, so the check stays.
    EXPECT_TRUE(windriver::IsListViewChecked(m_hList, RowOf(Name("Plugin"))));
    // The page's state is only the helper-object key, which unregistering leaves in place.
    EXPECT_FALSE(pages[0].fnState(Name("Plugin")).empty());
}
}
