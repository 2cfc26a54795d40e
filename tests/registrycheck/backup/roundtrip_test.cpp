// Export, delete and restore through the prefix's regedit.exe give back exactly what was there.
#include "backup/backupkeyaction.h"
#include "backup/backupvalueaction.h"

#include "backuptest.h"
#include "regfixture.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
// A line break in a value's text tries to plant this key through the restore.
std::string PlantedKey()
{
    // The name carries the process id, so runs in separate processes use separate keys; the tests
    // require this key to be absent after each restore.
    return "Software\\ClearwellTests\\Planted_" + std::to_string(GetCurrentProcessId());
}

// Every kind of value that a deletion may meet, below strKey\Tree.
void AddEveryValue(RegFixture& fixture, const std::string& strTree)
{
    const HKEY hCU = HKEY_CURRENT_USER;
    // Holds 1000 bytes that cycle through 0..255 via i & 0xff, so the binary value contains every
    // byte value, NUL included.
    std::string strBytes;
    for (int i = 0; i < 1000; ++i)
        strBytes += static_cast<char>(i & 0xff);
    // Data for "crlf": after "first" comes a line break and a section header naming PlantedKey. An
    // export that wrote this text unescaped would let the import create that key.
    const std::string strPlant = "first\r\n[HKEY_CURRENT_USER\\" + PlantedKey() +
                                 "]\r\n\"p\"=\"q\"\r\n";
    // Puts 24 values directly in strTree, covering quotes, backslashes, embedded NULs, a missing
    // terminator, a 300-character name, bytes above 0x7F, and each listed type with normal, short
    // or empty data. It also adds four subkeys, one of them empty.
    const RegEntry entries[] = {
        Sz(hCU, strTree, "", "the default"),
        Sz(hCU, strTree, "empty", ""),
        Raw(hCU, strTree, "no data", REG_SZ, ""),
        Sz(hCU, strTree, "long", std::string(5000, 'x')),
        Sz(hCU, strTree, "quoted", "say \"hi\" to C:\\path\\"),
        Sz(hCU, strTree, "q\"uote\\d name", "v"),
        Sz(hCU, strTree, "crlf", strPlant),
        Raw(hCU, strTree, "nul inside", REG_SZ, std::string("a\0b\0", 4)),
        Raw(hCU, strTree, "no terminator", REG_SZ, "abc"),
        Sz(hCU, strTree, std::string(300, 'N'), "long name"),
        Sz(hCU, strTree, "caf\xe9 \xc4", "\xfc\xf1\xe9"),
        ExpandSz(hCU, strTree, "expand", "%SystemRoot%\\x"),
        MultiSz(hCU, strTree, "multi", {"one", "two"}),
        Raw(hCU, strTree, "multi empty", REG_MULTI_SZ, std::string("\0", 1)),
        Binary(hCU, strTree, "binary", strBytes),
        Binary(hCU, strTree, "binary empty", ""),
        Dword(hCU, strTree, "dword", 0x89abcdef),
        Raw(hCU, strTree, "short dword", REG_DWORD, "\x01\x02"),
        Raw(hCU, strTree, "qword", REG_QWORD, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)),
        Raw(hCU, strTree, "none", REG_NONE, "\x01\x02"),
        Raw(hCU, strTree, "none empty", REG_NONE, ""),
        Raw(hCU, strTree, "big endian", REG_DWORD_BIG_ENDIAN, std::string("\x00\x00\x01\x02", 4)),
        Raw(hCU, strTree, "link", REG_LINK, std::string("l\0i\0", 4)),
        Raw(hCU, strTree, "resources", REG_RESOURCE_LIST, "\x01\x00\x00\x00"),
        Sz(hCU, strTree + "\\Sub Key", "", "sub default"),
        Dword(hCU, strTree + "\\Sub Key\\Deeper", "d", 1),
        Sz(hCU, strTree + "\\Sub\xe9", "n", "\xe9"),
        Key(hCU, strTree + "\\Empty"),
    };
    // Each entry is handed to the fixture, which also takes care of it at the end of the test.
    for (const RegEntry& entry : entries)
        fixture.Add(entry);
}
}

TEST(RoundTrip, KeyActionRestoresTheSubtreeByteForByte)
{
    backuptest::PrivateTempFolder temp;
    std::string strKey = UniqueKey("roundtrip");
    RegFixture fixture;
    AddEveryValue(fixture, strKey + "\\Tree");
    // Registered for removal in case the restore does create the planted key.
    fixture.RemoveAtEnd(HKEY_CURRENT_USER, PlantedKey());
    std::vector<RegSnapshotKey> before = SnapshotTree(HKEY_CURRENT_USER, strKey);
    // Six matches strKey, Tree and the four keys AddEveryValue creates below Tree.
    ASSERT_EQ(6u, before.size());

    CBackupKeyAction action(HKEY_CURRENT_USER, strKey.c_str(), "Tree");
    ASSERT_TRUE(action.Apply());
    // Apply must really have deleted the tree, otherwise a successful restore would prove nothing.
    ASSERT_FALSE(KeyExists(HKEY_CURRENT_USER, strKey + "\\Tree"));
    ASSERT_TRUE(action.Restore());

    std::vector<RegSnapshotKey> after = SnapshotTree(HKEY_CURRENT_USER, strKey);
    ASSERT_EQ(before.size(), after.size());
    // Compares key by key and value by value in snapshot order. The ASSERT on the value count
    // stops before indexing past the shorter list.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].strPath, after[i].strPath);
        ASSERT_EQ(before[i].values.size(), after[i].values.size()) << before[i].strPath;
        for (size_t j = 0; j < before[i].values.size(); ++j) {
            EXPECT_EQ(before[i].values[j].first, after[i].values[j].first);
            EXPECT_EQ(before[i].values[j].second.dwType, after[i].values[j].second.dwType)
                << before[i].values[j].first;
            EXPECT_EQ(before[i].values[j].second.data, after[i].values[j].second.data)
                << before[i].values[j].first;
        }
    }
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, PlantedKey()));
}

// Each of Tree's values is deleted and restored by its own action, one at a time, and each must
// come back with its type and bytes unchanged.
TEST(RoundTrip, ValueActionsRestoreEachValueByteForByte)
{
    backuptest::PrivateTempFolder temp;
    std::string strKey = UniqueKey("roundtrip");
    std::string strTree = strKey + "\\Tree";
    RegFixture fixture;
    AddEveryValue(fixture, strTree);
    fixture.RemoveAtEnd(HKEY_CURRENT_USER, PlantedKey());
    std::vector<RegSnapshotKey> before = SnapshotTree(HKEY_CURRENT_USER, strKey);
    std::vector<RegSnapshotKey> tree = SnapshotTree(HKEY_CURRENT_USER, strTree);
    ASSERT_FALSE(tree.empty());
    // 24 is the number of values AddEveryValue puts directly in Tree; tree[0] is Tree itself.
    ASSERT_EQ(24u, tree[0].values.size());

    // Iterates over the earlier snapshot, so the expected type and data do not depend on the
    // registry state during the loop.
    for (const auto& value : tree[0].values) {
        const std::string& strName = value.first;
        CBackupValueAction action(HKEY_CURRENT_USER, strTree.c_str(), strName.c_str());
        ASSERT_TRUE(action.Apply()) << strName;
        ASSERT_FALSE(ValueExists(HKEY_CURRENT_USER, strTree, strName)) << strName;
        ASSERT_TRUE(action.Restore()) << strName;
        DWORD dwType = 0;
        std::string data;
        ASSERT_TRUE(ReadValue(HKEY_CURRENT_USER, strTree, strName, &dwType, &data)) << strName;
        EXPECT_EQ(value.second.dwType, dwType) << strName;
        EXPECT_EQ(value.second.data, data) << strName;
    }
    // After every value has been restored, the whole subtree, subkeys included, must equal the
    // first snapshot.
    EXPECT_EQ(before, SnapshotTree(HKEY_CURRENT_USER, strKey));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, PlantedKey()));
}
