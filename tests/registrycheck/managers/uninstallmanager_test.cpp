/*
 * Tests for the uninstall manager against real keys under kUninstallKey in HKEY_LOCAL_MACHINE,
 * each made by a RegFixture and undone when it ends. Listed refreshes the manager and turns its
 * entries into (key, display name, command) tuples, and Find hands back one entry to act on. The
 * listing test checks which stored value shapes make a program appear. The other two tests run an
 * entry's stored command through a recorder program and remove a whole subkey in a way that
 * RestoreNewest can undo, checking the action count that goes with it.
 */
#include "managers/uninstallmanager.h"

#include "managerfixture.h"
#include "regfixture.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace managertest;
using testsupport::Binary;
using testsupport::Dword;
using testsupport::ExpandSz;
using testsupport::Key;
using testsupport::Raw;
using testsupport::RegFixture;
using testsupport::SnapshotTree;
using testsupport::Sz;

namespace
{
// key, display name, uninstall command
using Program = std::tuple<std::string, std::string, std::string>;

// Refreshes first, so every call reflects the registry as it is now, and fails the test without
// stopping it if Refresh reports failure.
std::vector<Program> Listed(CUninstallManager& manager)
{
    EXPECT_TRUE(manager.Refresh());
    std::vector<Program> programs;
    for (const CUninstallEntry& entry : manager.GetEntries())
        programs.emplace_back(Str(entry.m_strKey), Str(entry.m_strDisplayName),
                              Str(entry.m_strUninstallCommand));
    return programs;
}

// Matches the exact key name after Str. The pointer goes into the collection GetEntries exposes,
// and it is NULL when no entry has that key.
CUninstallEntry* Find(CUninstallManager& manager, const std::string& strKey)
{
    for (CUninstallEntry& entry : manager.GetEntries()) {
        if (Str(entry.m_strKey) == strKey)
            return &entry;
    }
    return NULL;
}

// For example, App("CwApp A Listed") gives kUninstallKey followed by a backslash and "CwApp A
// Listed".
std::string App(const std::string& strName)
{
    return std::string(kUninstallKey) + "\\" + strName;
}

// 319 and 531 characters long, well past the 260 of the ANSI path calls, so the manager must not
// cut either one short.
const std::string kLongName = "Long Named Program " + std::string(300, 'n');
const std::string kLongCommand = "%ProgramFiles%\\Long\\uninst.exe " + std::string(500, 'u');
}

TEST(UninstallManager, RefreshListsKeysWithDisplayNameAndUninstallString)
{
    CUninstallManager manager;
    // The listing taken before any test key exists is the baseline handed to Added, so programs
    // already on the machine don't enter the comparison.
    std::vector<Program> before = Listed(manager);

    RegFixture fixture{
        Sz(HKEY_LOCAL_MACHINE, App("CwApp A Listed"), "DisplayName", "App A"),
        Sz(HKEY_LOCAL_MACHINE, App("CwApp A Listed"), "UninstallString", "C:\\A\\uninst.exe /q"),
        Sz(HKEY_LOCAL_MACHINE, App("CwApp B No Name"), "UninstallString", "C:\\B\\uninst.exe"),
        Raw(HKEY_LOCAL_MACHINE, App("CwApp C No Name Data"), "DisplayName", REG_SZ, ""),
        Sz(HKEY_LOCAL_MACHINE, App("CwApp C No Name Data"), "UninstallString", "C:\\C\\u.exe"),
        Sz(HKEY_LOCAL_MACHINE, App("CwApp D Nul Name"), "DisplayName", ""),
        Sz(HKEY_LOCAL_MACHINE, App("CwApp D Nul Name"), "UninstallString", "C:\\D\\u.exe"),
        Dword(HKEY_LOCAL_MACHINE, App("CwApp E Dword Name"), "DisplayName", 5),
        Sz(HKEY_LOCAL_MACHINE, App("CwApp E Dword Name"), "UninstallString", "C:\\E\\u.exe"),
        Sz(HKEY_LOCAL_MACHINE, App("CwApp F No Command"), "DisplayName", "App F"),
        Sz(HKEY_LOCAL_MACHINE, App("CwApp G Long"), "DisplayName", kLongName),
        ExpandSz(HKEY_LOCAL_MACHINE, App("CwApp G Long"), "UninstallString", kLongCommand),
        Sz(HKEY_LOCAL_MACHINE, App("CwApp H No Command Data"), "DisplayName", "App H"),
        Raw(HKEY_LOCAL_MACHINE, App("CwApp H No Command Data"), "UninstallString", REG_SZ, ""),
        Sz(HKEY_LOCAL_MACHINE, App("CwApp I Binary Command"), "DisplayName", "App I"),
        Binary(HKEY_LOCAL_MACHINE, App("CwApp I Binary Command"), "UninstallString", "i.exe"),
        Key(HKEY_LOCAL_MACHINE, App("CwApp J Empty")),
        Raw(HKEY_LOCAL_MACHINE, App("CwApp K No Nul"), "DisplayName", REG_SZ, "App K"),
        Raw(HKEY_LOCAL_MACHINE, App("CwApp K No Nul"), "UninstallString", REG_EXPAND_SZ,
            std::string("k.exe\0ignored", 13)),
    };

    // Only A, D, G and K qualify. D's name is a REG_SZ holding just a terminator, while C's holds
    // no bytes at all. E's name is a DWORD, F has no command, H's command has no bytes, I's is
    // binary and J has no values. K's unterminated name is read whole, and its command ends at the
    // first nul, giving "k.exe". G's REG_EXPAND_SZ command comes back unexpanded.
    std::vector<Program> expected = {
        {"CwApp A Listed", "App A", "C:\\A\\uninst.exe /q"},
        {"CwApp D Nul Name", "", "C:\\D\\u.exe"},
        {"CwApp G Long", kLongName, kLongCommand},
        {"CwApp K No Nul", "App K", "k.exe"},
    };
    EXPECT_EQ(expected, Added(before, Listed(manager)));
}

TEST(UninstallManager, UninstallStartsTheCommandAsStored)
{
    testsupport::FileFixture files("uninstall run");
    std::string strRecorder = CopyStandIn(files, "manager_recorder.exe");
    // The quoted recorder path, an unexpanded %WINDIR% and 300 extra characters together check
    // that the command line arrives exactly as stored, neither expanded nor cut short.
    std::string strCommand = "\"" + strRecorder + "\" /uninstall %WINDIR% " + std::string(300, 'u');
    RegFixture fixture{
        Sz(HKEY_LOCAL_MACHINE, App("CwApp Recorder"), "DisplayName", "Recorder"),
        ExpandSz(HKEY_LOCAL_MACHINE, App("CwApp Recorder"), "UninstallString", strCommand),
    };

    CUninstallManager manager;
    manager.Refresh();
    CUninstallEntry* pEntry = Find(manager, "CwApp Recorder");
    ASSERT_NE(pEntry, nullptr);

    // The record is set up before Uninstall, so the recorder's output can be waited for after the
    // program starts.
    CommandRecord record(files);
    // A return above 31 is what this test counts as a started program.
    EXPECT_GT(pEntry->Uninstall(), 31u);
    EXPECT_EQ(strCommand, record.Wait());
}

TEST(UninstallManager, RemoveDeletesTheWholeSubkeyRestorably)
{
    RegFixture fixture{
        Sz(HKEY_LOCAL_MACHINE, App("CwApp Removed"), "DisplayName", "Removed"),
        ExpandSz(HKEY_LOCAL_MACHINE, App("CwApp Removed"), "UninstallString", "%TEMP%\\u.exe"),
        Dword(HKEY_LOCAL_MACHINE, App("CwApp Removed\\Details"), "Size", 42),
        Sz(HKEY_LOCAL_MACHINE, App("CwApp Kept"), "DisplayName", "Kept"),
        Sz(HKEY_LOCAL_MACHINE, App("CwApp Kept"), "UninstallString", "k.exe"),
    };
    CUninstallManager manager;
    manager.Refresh();
    CUninstallEntry* pEntry = Find(manager, "CwApp Removed");
    ASSERT_NE(pEntry, nullptr);

    // The snapshot covers the whole uninstall key, so it also shows that the Details subkey goes
    // along and that "CwApp Kept" stays.
    auto before = SnapshotTree(HKEY_LOCAL_MACHINE, kUninstallKey);
    size_t nActions = ActionCount();

    // A successful removal adds exactly one restorable action.
    EXPECT_TRUE(pEntry->Remove());
    EXPECT_EQ(nActions + 1, ActionCount());
    EXPECT_EQ(WithoutKey(before, "CwApp Removed"), SnapshotTree(HKEY_LOCAL_MACHINE, kUninstallKey));

    // A second removal of the key that is now gone fails and records no action.
    EXPECT_FALSE(pEntry->Remove());
    EXPECT_EQ(nActions + 1, ActionCount());

    // Restoring the newest action brings back the identical tree, including Details, and takes
    // that action off the count.
    EXPECT_TRUE(RestoreNewest());
    EXPECT_EQ(before, SnapshotTree(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_EQ(nActions, ActionCount());
}
