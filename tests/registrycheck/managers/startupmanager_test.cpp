/*
 * Tests the start-up manager on the Run keys of both hives. It checks which values Refresh lists
 * and with what command, and that Run starts a stored command unchanged. It checks that Remove
 * deletes one value from its own hive's key and leaves a backup action that restores it. Listings
 * go through Added against one taken before the fixture, so real start-up entries do not count.
 */
#include "managers/startupmanager.h"

#include "managerfixture.h"
#include "regfixture.h"
#include "widevalues.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace managertest;
using testsupport::Binary;
using testsupport::Dword;
using testsupport::ExpandSz;
using testsupport::MultiSz;
using testsupport::Raw;
using testsupport::RegFixture;
using testsupport::SnapshotTree;
using testsupport::Sz;
using testsupport::WideValueFixture;
using testsupport::WideValueNames;

namespace
{
// hive, name, command
using Startup = std::tuple<int, std::string, std::string>;

// Hive numbers follow the manager: 0 for HKEY_LOCAL_MACHINE, 1 for HKEY_CURRENT_USER.
std::vector<Startup> Listed(CStartupManager& manager)
{
    manager.Refresh();
    std::vector<Startup> entries;
    for (const CStartupEntry& entry : manager.GetEntries())
        entries.emplace_back(entry.m_nHive, Str(entry.m_strName), Str(entry.m_strCommand));
    return entries;
}

// Matches hive and name together, since the same name may sit in both Run keys; NULL when there is
// no match.
CStartupEntry* Find(CStartupManager& manager, int nHive, const std::string& strName)
{
    for (CStartupEntry& entry : manager.GetEntries()) {
        if (entry.m_nHive == nHive && Str(entry.m_strName) == strName)
            return &entry;
    }
    return NULL;
}

// 430 characters, well past the 260 that a fixed path buffer would hold.
const std::string kLongCommand = "C:\\Program Files\\Long\\run.exe " + std::string(400, 'x');
}

TEST(StartupManager, RefreshListsTextValuesOfBothRunKeysMachineFirst)
{
    CStartupManager manager;
    std::vector<Startup> before = Listed(manager);

    RegFixture fixture{
        Sz(HKEY_LOCAL_MACHINE, kRunKey, "CwRun A Text", "C:\\Tools\\a.exe /start"),
        ExpandSz(HKEY_LOCAL_MACHINE, kRunKey, "CwRun B Expand", "%SystemRoot%\\b.exe"),
        Dword(HKEY_LOCAL_MACHINE, kRunKey, "CwRun C Dword", 1),
        Binary(HKEY_LOCAL_MACHINE, kRunKey, "CwRun D Binary", "c.exe"),
        MultiSz(HKEY_LOCAL_MACHINE, kRunKey, "CwRun E Multi", {"d.exe", "e.exe"}),
        Raw(HKEY_LOCAL_MACHINE, kRunKey, "CwRun F None", REG_NONE, std::string("f.exe\0", 6)),
        Raw(HKEY_LOCAL_MACHINE, kRunKey, "CwRun G Empty", REG_SZ, ""),
        Sz(HKEY_LOCAL_MACHINE, kRunKey, "CwRun H Long", kLongCommand),
        Raw(HKEY_LOCAL_MACHINE, kRunKey, "CwRun I No Nul", REG_SZ, "i.exe"),
        Raw(HKEY_LOCAL_MACHINE, kRunKey, "CwRun J Two Texts", REG_SZ,
            std::string("j.exe\0k.exe\0", 12)),
        Sz(HKEY_LOCAL_MACHINE, kRunKey, "CwRun Same", "C:\\machine.exe"),
        Sz(HKEY_CURRENT_USER, kRunKey, "CwRun Same", "C:\\user.exe"),
        ExpandSz(HKEY_CURRENT_USER, kRunKey, "CwRun User", "%APPDATA%\\u.exe -q"),
    };

    // Only REG_SZ and REG_EXPAND_SZ values are listed, so the DWORD, binary, multi-string and
    // REG_NONE values drop out. Text without a NUL still reads whole, and text holding two strings
    // stops at the first. The same name in both hives gives two entries, machine first.
    std::vector<Startup> expected = {
        {0, "CwRun A Text", "C:\\Tools\\a.exe /start"},
        {0, "CwRun B Expand", "%SystemRoot%\\b.exe"},
        {0, "CwRun G Empty", ""},
        {0, "CwRun H Long", kLongCommand},
        {0, "CwRun I No Nul", "i.exe"},
        {0, "CwRun J Two Texts", "j.exe"},
        {0, "CwRun Same", "C:\\machine.exe"},
        {1, "CwRun Same", "C:\\user.exe"},
        {1, "CwRun User", "%APPDATA%\\u.exe -q"},
    };
    EXPECT_EQ(expected, Added(before, Listed(manager)));
}

TEST(StartupManager, RunStartsTheCommandAsStored)
{
    testsupport::FileFixture files("startup run");
    std::string strRecorder = CopyStandIn(files, "manager_recorder.exe");
    // Longer than 260 characters, quoted program, and an environment reference that must reach
    // the program unexpanded.
    std::string strCommand = "\"" + strRecorder + "\" --at-start %TEMP% " + std::string(300, 'r');
    // An expandable value, yet the command must run with %TEMP% left as text.
    RegFixture fixture{ExpandSz(HKEY_CURRENT_USER, kRunKey, "CwRun Recorder", strCommand)};

    CStartupManager manager;
    manager.Refresh();
    CStartupEntry* pEntry = Find(manager, 1, "CwRun Recorder");
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(strCommand, Str(pEntry->m_strCommand));

    // Created before Run, so that the started recorder inherits the variable.
    CommandRecord record(files);
    // Compared as a ShellExecute result: a value above 31 means the start succeeded.
    EXPECT_GT(pEntry->Run(), 31u);
    // The recorder writes its own command line, so this checks that the quotes, the reference and
    // all 300 trailing characters came through.
    EXPECT_EQ(strCommand, record.Wait());
}

TEST(StartupManager, RemoveDeletesTheValueFromItsOwnRunKeyRestorably)
{
    RegFixture fixture{
        Sz(HKEY_LOCAL_MACHINE, kRunKey, "CwRun Twice", "C:\\machine.exe"),
        Sz(HKEY_CURRENT_USER, kRunKey, "CwRun Twice", "C:\\user.exe"),
    };
    struct Case
    {
        int nHive;
        HKEY hRoot;
        HKEY hOther;
    };
    const Case cases[] = {
        {0, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER},
        {1, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE},
    };
    // Each hive's entry is removed in turn, and the other hive's value of the same name must stay.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nHive);
        CStartupManager manager;
        manager.Refresh();
        CStartupEntry* pEntry = Find(manager, c.nHive, "CwRun Twice");
        ASSERT_NE(pEntry, nullptr);

        auto before = SnapshotTree(c.hRoot, kRunKey);
        auto other = SnapshotTree(c.hOther, kRunKey);
        size_t nActions = ActionCount();

        EXPECT_TRUE(pEntry->Remove());
        EXPECT_EQ(nActions + 1, ActionCount());
        EXPECT_EQ(WithoutValue(before, "CwRun Twice"), SnapshotTree(c.hRoot, kRunKey));
        EXPECT_EQ(other, SnapshotTree(c.hOther, kRunKey));

        // The value is already gone, so a second Remove fails and records no action.
        EXPECT_FALSE(pEntry->Remove());
        EXPECT_EQ(nActions + 1, ActionCount());

        EXPECT_TRUE(RestoreNewest());
        EXPECT_EQ(before, SnapshotTree(c.hRoot, kRunKey));
        EXPECT_EQ(nActions, ActionCount());
    }
}

TEST(StartupManager, NamesTheAnsiCallsCannotCarryWholeAreNeitherListedNorRemoved)
{
    // "CwRun Tool" followed by a NUL reads, runs and deletes as "CwRun Tool"; a name outside the
    // code page comes back with "?" and names nothing.
    const std::wstring strHidden(L"CwRun Tool\0hidden", 17);
    RegFixture fixture{Sz(HKEY_LOCAL_MACHINE, kRunKey, "CwRun Tool", "C:\\tool.exe")};
    CStartupManager manager;
    std::vector<Startup> before = Listed(manager);
    WideValueFixture wide;
    // The wide calls set names that the ANSI calls would see only cut at the NUL or with a '?'.
    wide.Text(HKEY_LOCAL_MACHINE, kRunKey, strHidden, L"C:\\hidden.exe");
    wide.Text(HKEY_CURRENT_USER, kRunKey, L"CwRun \u65e5\u672c", L"C:\\far.exe");
    wide.Text(HKEY_CURRENT_USER, kRunKey, L"CwRun Caf\u00e9", L"C:\\cafe.exe", REG_EXPAND_SZ);

    // Only the é name survives; the expected byte 0xE9 assumes an ANSI code page that holds é.
    std::vector<Startup> expected = {{1, "CwRun Caf\xe9", "C:\\cafe.exe"}};
    EXPECT_EQ(expected, Added(before, Listed(manager)));

    // Removing the real "CwRun Tool" leaves the hidden one alone.
    CStartupEntry* pEntry = Find(manager, 0, "CwRun Tool");
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ("C:\\tool.exe", Str(pEntry->m_strCommand));
    EXPECT_TRUE(pEntry->Remove());
    std::vector<std::wstring> names = WideValueNames(HKEY_LOCAL_MACHINE, kRunKey);
    // The hidden value is still there and the real one is gone, so the delete used the whole name.
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), strHidden));
    EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), L"CwRun Tool"));
    // Puts the real value back before the fixture's own clean-up.
    EXPECT_TRUE(RestoreNewest());
}
