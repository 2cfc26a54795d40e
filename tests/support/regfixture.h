// Registry fixtures for tests: keys and values of every type from a table, made at construction
// and removed at destruction (keys that the fixture created go with their subtrees; values that it
// added to keys that already existed are deleted, and their former data put back).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport
{
struct RegEntry
{
    HKEY hRoot;
    std::string strKey;
    bool bHasValue;
    std::string strName;
    DWORD dwType;
    std::string data;  // the value's bytes exactly as stored
};

// A key alone.
RegEntry Key(HKEY hRoot, const std::string& strKey);
// REG_SZ and REG_EXPAND_SZ text, stored with its terminating NUL.
RegEntry Sz(HKEY hRoot, const std::string& strKey, const std::string& strName,
            const std::string& strText);
RegEntry ExpandSz(HKEY hRoot, const std::string& strKey, const std::string& strName,
                  const std::string& strText);
// REG_MULTI_SZ: each text with its NUL, then one more NUL.
RegEntry MultiSz(HKEY hRoot, const std::string& strKey, const std::string& strName,
                 const std::vector<std::string>& texts);
RegEntry Dword(HKEY hRoot, const std::string& strKey, const std::string& strName, DWORD dwData);
RegEntry Binary(HKEY hRoot, const std::string& strKey, const std::string& strName,
                const std::string& bytes);
// Any type, any bytes.
RegEntry Raw(HKEY hRoot, const std::string& strKey, const std::string& strName, DWORD dwType,
             const std::string& bytes);

class RegFixture
{
public:
    RegFixture() = default;
    RegFixture(std::initializer_list<RegEntry> entries);
    ~RegFixture();
    RegFixture(const RegFixture&) = delete;
    RegFixture& operator=(const RegFixture&) = delete;

    // Writes one entry; fails the current test when the registry refuses it.
    void Add(const RegEntry& entry);
    // Keys made elsewhere during the test that should go at the end as well.
    void RemoveAtEnd(HKEY hRoot, const std::string& strKey);

private:
    struct CreatedKey
    {
        HKEY hRoot;
        std::string strKey;
    };
    struct AddedValue
    {
        HKEY hRoot;
        std::string strKey;
        std::string strName;
        bool bExisted;
        DWORD dwType;
        std::string data;
    };
    std::vector<CreatedKey> m_createdKeys;
    std::vector<AddedValue> m_addedValues;
};

// A key path below HKCU or HKLM that no other test, and no other run of this one, uses:
// "Software\ClearwellTests\<name>_<process id>_<counter>".
std::string UniqueKey(const std::string& strName);

bool KeyExists(HKEY hRoot, const std::string& strKey);
bool ValueExists(HKEY hRoot, const std::string& strKey, const std::string& strName);
// The value's type and bytes; false when it cannot be read.
bool ReadValue(HKEY hRoot, const std::string& strKey, const std::string& strName, DWORD* pdwType,
               std::string* pData);
// Deletes a key with its subtree; no error when it is absent.
void DeleteKeyTree(HKEY hRoot, const std::string& strKey);

// Every value of a subtree, "relative\key path" -> name -> (type, bytes), keys included even
// when they hold no value: for comparing a subtree before and after.
struct RegValueData
{
    DWORD dwType;
    std::string data;
    bool operator==(const RegValueData& other) const
    {
        return dwType == other.dwType && data == other.data;
    }
};
struct RegSnapshotKey
{
    std::string strPath;  // relative to the snapshot's root key, "" for the root itself
    std::vector<std::pair<std::string, RegValueData>> values;  // sorted by name
    bool operator==(const RegSnapshotKey& other) const
    {
        return strPath == other.strPath && values == other.values;
    }
};
std::vector<RegSnapshotKey> SnapshotTree(HKEY hRoot, const std::string& strKey);
}
