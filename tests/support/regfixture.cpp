/*
 * Describes registry keys and typed values as RegEntry records and applies them through
 * RegFixture, which undoes them in its destructor. A value set in a key that already existed gets
 * its old data back, or is deleted if it had none. The topmost key the fixture created is deleted
 * with everything under it. OpenPath walks a key one level at a time and reports the first level
 * it created, which is what decides between these two kinds of undo. SnapshotTree and CollectTree
 * read a tree into a comparable list of paths and sorted values.
 */
#include "regfixture.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <algorithm>
#include <atomic>

namespace testsupport
{
namespace
{
RegEntry Value(HKEY hRoot, const std::string& strKey, const std::string& strName, DWORD dwType,
               const std::string& data)
{
    return RegEntry{hRoot, strKey, true, strName, dwType, data};
}

// Splits "a\b\c" into its components.
std::vector<std::string> SplitPath(const std::string& strKey)
{
    std::vector<std::string> parts;
    size_t nStart = 0;
    while (nStart <= strKey.size()) {
        size_t nEnd = strKey.find('\\', nStart);
        if (nEnd == std::string::npos)
            nEnd = strKey.size();
        if (nEnd > nStart)
            parts.push_back(strKey.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return parts;
}

// Opens a key one level at a time, so that paths over the 260 characters of the ANSI calls work.
HKEY OpenPath(HKEY hRoot, const std::string& strKey, REGSAM samDesired, bool bCreate,
              std::string* pFirstCreated)
{
    HKEY hKey = hRoot;
    std::string strSoFar;
    for (const std::string& strPart : SplitPath(strKey)) {
        HKEY hNext = NULL;
        LONG lResult;
        // Builds the path walked so far, for example "A\B" for the second part of "A\B\C". If A
        // existed and B was new, that is the path reported as first created.
        strSoFar += (strSoFar.empty() ? "" : "\\") + strPart;
        if (bCreate) {
            DWORD dwDisposition = 0;
            lResult = RegCreateKeyExA(hKey, strPart.c_str(), 0, NULL, REG_OPTION_NON_VOLATILE,
                                      samDesired, NULL, &hNext, &dwDisposition);
            if (lResult == ERROR_SUCCESS && dwDisposition == REG_CREATED_NEW_KEY &&
                pFirstCreated && pFirstCreated->empty())
                *pFirstCreated = strSoFar;
        } else {
            lResult = RegOpenKeyExA(hKey, strPart.c_str(), 0, samDesired, &hNext);
        }
        // Each intermediate handle is closed once the next level is open or has failed. The
        // predefined root is never closed.
        if (hKey != hRoot)
            RegCloseKey(hKey);
        if (lResult != ERROR_SUCCESS)
            return NULL;
        hKey = hNext;
    }
    // An empty path reopens the root itself, so the caller always gets back a handle of its own to
    // close.
    if (hKey == hRoot) {
        HKEY hSame = NULL;
        if (RegOpenKeyExA(hRoot, NULL, 0, samDesired, &hSame) != ERROR_SUCCESS)
            return NULL;
        return hSame;
    }
    return hKey;
}

void CollectTree(HKEY hKey, const std::string& strPath, std::vector<RegSnapshotKey>& keys)
{
    RegSnapshotKey key;
    key.strPath = strPath;
    DWORD dwMaxName = 0, dwMaxData = 0;
    RegQueryInfoKeyA(hKey, NULL, NULL, NULL, NULL, NULL, NULL, NULL, &dwMaxName, &dwMaxData,
                     NULL, NULL);
    // The reported maximums plus two bytes of slack. Enumeration stops at the first call that
    // fails.
    std::vector<char> name(dwMaxName + 2);
    std::vector<BYTE> data(dwMaxData + 2);
    for (DWORD dwIndex = 0;; ++dwIndex) {
        DWORD dwName = static_cast<DWORD>(name.size());
        DWORD dwData = static_cast<DWORD>(data.size());
        DWORD dwType = 0;
        if (RegEnumValueA(hKey, dwIndex, name.data(), &dwName, NULL, &dwType, data.data(),
                          &dwData) != ERROR_SUCCESS)
            break;
        // The data is kept raw, terminator included, so byte-exact differences show up in
        // comparisons.
        key.values.push_back({std::string(name.data(), dwName),
                              RegValueData{dwType, std::string(data.begin(), data.begin() + dwData)}});
    }
    // Sorting case-insensitively makes two snapshots of the same tree compare equal whatever order
    // the values were enumerated in.
    std::sort(key.values.begin(), key.values.end(),
              [](const auto& a, const auto& b) { return _stricmp(a.first.c_str(), b.first.c_str()) < 0; });
    keys.push_back(key);

    // All subkey names are gathered before any subkey is opened and walked. Paths are relative to
    // the snapshot root, whose own path is "".
    std::vector<std::string> subkeys;
    char szName[1024];
    for (DWORD dwIndex = 0;; ++dwIndex) {
        DWORD dwName = sizeof(szName);
        if (RegEnumKeyExA(hKey, dwIndex, szName, &dwName, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            break;
        subkeys.push_back(std::string(szName, dwName));
    }
    for (const std::string& strSub : subkeys) {
        HKEY hSub = NULL;
        if (RegOpenKeyExA(hKey, strSub.c_str(), 0, KEY_READ, &hSub) == ERROR_SUCCESS) {
            CollectTree(hSub, strPath.empty() ? strSub : strPath + "\\" + strSub, keys);
            RegCloseKey(hSub);
        }
    }
}
}

RegEntry Key(HKEY hRoot, const std::string& strKey)
{
    return RegEntry{hRoot, strKey, false, "", REG_NONE, ""};
}

RegEntry Sz(HKEY hRoot, const std::string& strKey, const std::string& strName,
            const std::string& strText)
{
    // The terminator is stored with the text, so Sz with "" gives one nul byte, while Raw with ""
    // gives no bytes at all.
    return Value(hRoot, strKey, strName, REG_SZ, strText + '\0');
}

RegEntry ExpandSz(HKEY hRoot, const std::string& strKey, const std::string& strName,
                  const std::string& strText)
{
    return Value(hRoot, strKey, strName, REG_EXPAND_SZ, strText + '\0');
}

// For example, {"a", "b"} gives "a\0b\0\0", and an empty list gives a single nul.
RegEntry MultiSz(HKEY hRoot, const std::string& strKey, const std::string& strName,
                 const std::vector<std::string>& texts)
{
    std::string data;
    for (const std::string& strText : texts)
        data += strText + '\0';
    data += '\0';
    return Value(hRoot, strKey, strName, REG_MULTI_SZ, data);
}

RegEntry Dword(HKEY hRoot, const std::string& strKey, const std::string& strName, DWORD dwData)
{
    // The four bytes as held in memory.
    return Value(hRoot, strKey, strName, REG_DWORD,
                 std::string(reinterpret_cast<const char*>(&dwData), sizeof(dwData)));
}

RegEntry Binary(HKEY hRoot, const std::string& strKey, const std::string& strName,
                const std::string& bytes)
{
    return Value(hRoot, strKey, strName, REG_BINARY, bytes);
}

RegEntry Raw(HKEY hRoot, const std::string& strKey, const std::string& strName, DWORD dwType,
             const std::string& bytes)
{
    return Value(hRoot, strKey, strName, dwType, bytes);
}

RegFixture::RegFixture(std::initializer_list<RegEntry> entries)
{
    for (const RegEntry& entry : entries)
        Add(entry);
}

RegFixture::~RegFixture()
{
    // Restored newest first, so a value recorded twice ends with the data it had before the
    // fixture touched it.
    for (auto it = m_addedValues.rbegin(); it != m_addedValues.rend(); ++it) {
        HKEY hKey = OpenPath(it->hRoot, it->strKey, KEY_SET_VALUE, false, NULL);
        if (!hKey)
            continue;
        if (it->bExisted)
            RegSetValueExA(hKey, it->strName.c_str(), 0, it->dwType,
                           reinterpret_cast<const BYTE*>(it->data.data()),
                           static_cast<DWORD>(it->data.size()));
        else
            RegDeleteValueA(hKey, it->strName.c_str());
        RegCloseKey(hKey);
    }
    // Newest first, so a key created inside an earlier created key is deleted before its parent.
    for (auto it = m_createdKeys.rbegin(); it != m_createdKeys.rend(); ++it)
        DeleteKeyTree(it->hRoot, it->strKey);
}

void RegFixture::Add(const RegEntry& entry)
{
    std::string strFirstCreated;
    HKEY hKey = OpenPath(entry.hRoot, entry.strKey, KEY_READ | KEY_WRITE, true, &strFirstCreated);
    // On failure the assertion returns from Add at once, before anything is recorded.
    ASSERT_NE(hKey, (HKEY)NULL) << "cannot create key " << entry.strKey;
    if (!strFirstCreated.empty())
        m_createdKeys.push_back({entry.hRoot, strFirstCreated});
    if (entry.bHasValue) {
        // A value in a key this fixture just created isn't recorded, because deleting that key
        // removes it anyway. Otherwise the old type and data, or the fact that there were none,
        // are saved before the value is overwritten.
        if (strFirstCreated.empty()) {
            AddedValue added{entry.hRoot, entry.strKey, entry.strName, false, 0, ""};
            added.bExisted = ReadValue(entry.hRoot, entry.strKey, entry.strName, &added.dwType,
                                       &added.data);
            m_addedValues.push_back(added);
        }
        LONG lResult = RegSetValueExA(hKey, entry.strName.c_str(), 0, entry.dwType,
                                      reinterpret_cast<const BYTE*>(entry.data.data()),
                                      static_cast<DWORD>(entry.data.size()));
        EXPECT_EQ(lResult, ERROR_SUCCESS) << "cannot set value " << entry.strName;
    }
    RegCloseKey(hKey);
}

// Makes the destructor delete a key that this fixture didn't create.
void RegFixture::RemoveAtEnd(HKEY hRoot, const std::string& strKey)
{
    m_createdKeys.push_back({hRoot, strKey});
}

// Returns a path relative to either root, unique per process and call, for example
// "Software\ClearwellTests\name_1234_1". The parent is created under both roots, and failure on
// either, such as no write access to HKEY_LOCAL_MACHINE, is ignored.
std::string UniqueKey(const std::string& strName)
{
    static std::atomic<int> nCounter{0};
    // The common parent stays for good: a fixture that made it would remove it at its end, and
    // the keys of every other test running at that moment with it.
    for (HKEY hRoot : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        HKEY hParent = NULL;
        if (RegCreateKeyExA(hRoot, "Software\\ClearwellTests", 0, NULL, REG_OPTION_NON_VOLATILE,
                            KEY_READ, NULL, &hParent, NULL) == ERROR_SUCCESS)
            RegCloseKey(hParent);
    }
    return "Software\\ClearwellTests\\" + strName + "_" + std::to_string(GetCurrentProcessId()) +
           "_" + std::to_string(++nCounter);
}

bool KeyExists(HKEY hRoot, const std::string& strKey)
{
    HKEY hKey = OpenPath(hRoot, strKey, KEY_READ, false, NULL);
    if (!hKey)
        return false;
    RegCloseKey(hKey);
    return true;
}

bool ValueExists(HKEY hRoot, const std::string& strKey, const std::string& strName)
{
    DWORD dwType;
    std::string data;
    return ReadValue(hRoot, strKey, strName, &dwType, &data);
}

bool ReadValue(HKEY hRoot, const std::string& strKey, const std::string& strName, DWORD* pdwType,
               std::string* pData)
{
    HKEY hKey = OpenPath(hRoot, strKey, KEY_READ, false, NULL);
    if (!hKey)
        return false;
    // The first query gets the size and the second the data. If the value grows in between, the
    // second query fails and the result is false, with pData left untouched.
    DWORD dwSize = 0;
    LONG lResult = RegQueryValueExA(hKey, strName.c_str(), NULL, pdwType, NULL, &dwSize);
    if (lResult == ERROR_SUCCESS) {
        std::vector<BYTE> buffer(dwSize + 1);
        lResult = RegQueryValueExA(hKey, strName.c_str(), NULL, pdwType, buffer.data(), &dwSize);
        if (lResult == ERROR_SUCCESS)
            pData->assign(buffer.begin(), buffer.begin() + dwSize);
    }
    RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

void DeleteKeyTree(HKEY hRoot, const std::string& strKey)
{
    // Splits off the leaf, so "A\B\C" opens "A\B" and deletes "C". A top-level key gets the root
    // reopened through OpenPath.
    size_t nSlash = strKey.rfind('\\');
    std::string strParent = nSlash == std::string::npos ? "" : strKey.substr(0, nSlash);
    std::string strLeaf = nSlash == std::string::npos ? strKey : strKey.substr(nSlash + 1);
    HKEY hParent = OpenPath(hRoot, strParent, KEY_ALL_ACCESS, false, NULL);
    if (!hParent)
        return;
    // Clears the leaf's contents, then removes the leaf itself if it is still there. Failures of
    // either call are ignored, so an absent key is no error.
    RegDeleteTreeA(hParent, strLeaf.c_str());
    RegDeleteKeyA(hParent, strLeaf.c_str());
    RegCloseKey(hParent);
}

std::vector<RegSnapshotKey> SnapshotTree(HKEY hRoot, const std::string& strKey)
{
    std::vector<RegSnapshotKey> keys;
    HKEY hKey = OpenPath(hRoot, strKey, KEY_READ, false, NULL);
    // A missing key gives an empty snapshot. Otherwise the first entry is the key itself, with
    // path "".
    if (!hKey)
        return keys;
    CollectTree(hKey, "", keys);
    RegCloseKey(hKey);
    return keys;
}
}
