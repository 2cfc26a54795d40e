/*
 * Makes registry entries that the ANSI helpers cannot express, through the wide and native calls,
 * and removes them again. NtProc looks up ntdll exports when they are called. OpenKey and
 * NativeName open a key by its ANSI path and turn it into the registry's own path, which Link
 * needs as a link target. Each Key and Link call appends to m_made, and the destructor walks that
 * list backwards; plain values written by Value are not recorded here. The free functions read
 * back what was made and keep embedded NULs and links as they are.
 */
#include "widereg.h"

#include <gtest/gtest.h>
#include <winternl.h>

namespace testsupport
{
namespace
{
typedef LONG(WINAPI* NtSetValueKeyProc)(HANDLE, PUNICODE_STRING, ULONG, ULONG, PVOID, ULONG);
typedef LONG(WINAPI* NtQueryKeyProc)(HANDLE, int, PVOID, ULONG, PULONG);
typedef LONG(WINAPI* NtDeleteKeyProc)(HANDLE);
const int kKeyNameInformation = 3;

// Looks a function up in ntdll by name on every call; the cast does not check the type, so Proc
// has to match the function's signature.
template <typename Proc> Proc NtProc(const char* pszName)
{
    return reinterpret_cast<Proc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), pszName)));
}

// Returns NULL instead of an error code when the key cannot be opened, so callers test the handle
// alone.
HKEY OpenKey(HKEY hRoot, const std::string& strKey, REGSAM samDesired)
{
    HKEY hKey = NULL;
    return RegOpenKeyExA(hRoot, strKey.c_str(), 0, samDesired, &hKey) == ERROR_SUCCESS ? hKey
                                                                                         : NULL;
}

// The key's name in the registry's own namespace, "\REGISTRY\User\...", as a link names it.
std::wstring NativeName(HKEY hRoot, const std::string& strKey)
{
    HKEY hKey = OpenKey(hRoot, strKey, KEY_QUERY_VALUE);
    if (hKey == NULL)
        return std::wstring();
    // The reply starts with the name's length in bytes as a ULONG, followed by the UTF-16 name
    // without a terminator; 4096 bytes hold names up to 2046 characters, and a longer one makes
    // the query fail and the function return empty.
    std::vector<BYTE> info(4096);
    ULONG nLength = 0;
    auto pQuery = NtProc<NtQueryKeyProc>("NtQueryKey");
    LONG lStatus = pQuery(hKey, kKeyNameInformation, info.data(), static_cast<ULONG>(info.size()),
                          &nLength);
    RegCloseKey(hKey);
    if (lStatus != 0)
        return std::wstring();
    // Bytes to characters: a length of 40 gives 20 WCHARs.
    ULONG cbName = *reinterpret_cast<ULONG*>(info.data());
    return std::wstring(reinterpret_cast<const WCHAR*>(info.data() + sizeof(ULONG)), cbName / 2);
}
}

WideRegFixture::~WideRegFixture()
{
    // Backwards, so a key or link made inside one recorded earlier is gone before its parent is
    // deleted; parents that no longer open are skipped.
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) {
        HKEY hParent = OpenKey(it->hRoot, it->strKey, KEY_ALL_ACCESS);
        if (hParent == NULL)
            continue;
        // Opened with REG_OPTION_OPEN_LINK, the handle names the link itself, so NtDeleteKey
        // removes the link and leaves its target alone.
        if (it->bLink) {
            HKEY hLink = NULL;
            if (RegOpenKeyExW(hParent, it->strName.c_str(), REG_OPTION_OPEN_LINK, DELETE,
                              &hLink) == ERROR_SUCCESS) {
                NtProc<NtDeleteKeyProc>("NtDeleteKey")(hLink);
                RegCloseKey(hLink);
            }
        } else {
            // Results are ignored, so an entry that is already gone does not stop the loop.
            RegDeleteTreeW(hParent, it->strName.c_str());
            RegDeleteKeyW(hParent, it->strName.c_str());
        }
        RegCloseKey(hParent);
    }
}

void WideRegFixture::Value(HKEY hRoot, const std::string& strKey, const std::wstring& strName,
                           DWORD dwType, const std::string& bytes)
{
    HKEY hKey = OpenKey(hRoot, strKey, KEY_SET_VALUE);
    ASSERT_NE(hKey, nullptr) << strKey;
    UNICODE_STRING name;
    // A counted UNICODE_STRING carries its length in bytes, so NULs inside strName stay part of
    // the name and no terminator is needed.
    name.Buffer = const_cast<PWSTR>(strName.data());
    name.Length = static_cast<USHORT>(strName.size() * sizeof(WCHAR));
    name.MaximumLength = name.Length;
    auto pSet = NtProc<NtSetValueKeyProc>("NtSetValueKey");
    // The bytes are stored as given, so string data of odd length or without a terminator is
    // possible.
    LONG lStatus = pSet(hKey, &name, 0, dwType, const_cast<char*>(bytes.data()),
                        static_cast<ULONG>(bytes.size()));
    RegCloseKey(hKey);
    EXPECT_EQ(0, lStatus) << strKey;
}

void WideRegFixture::Text(HKEY hRoot, const std::string& strKey, const std::wstring& strName,
                          const std::wstring& strText)
{
    Value(hRoot, strKey, strName, REG_SZ, WideBytes(strText));
}

void WideRegFixture::Key(HKEY hRoot, const std::string& strKey, const std::wstring& strName)
{
    HKEY hKey = NULL;
    // Each char is widened on its own, so strKey must be ASCII; the create call also makes strKey
    // when it is missing, but only strKey\strName is recorded for deletion.
    std::wstring strPath(strKey.begin(), strKey.end());
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(hRoot, (strPath + L"\\" + strName).c_str(), 0, NULL,
                                             0, KEY_ALL_ACCESS, NULL, &hKey, NULL));
    RegCloseKey(hKey);
    m_made.push_back({hRoot, strKey, strName, false});
}

void WideRegFixture::Link(HKEY hRoot, const std::string& strKey, const std::wstring& strName,
                          HKEY hTargetRoot, const std::string& strTarget)
{
    // The link's value must be a native path, so the target key has to exist before the link is
    // made.
    std::wstring strTargetName = NativeName(hTargetRoot, strTarget);
    ASSERT_FALSE(strTargetName.empty()) << strTarget;
    HKEY hParent = OpenKey(hRoot, strKey, KEY_ALL_ACCESS);
    ASSERT_NE(hParent, nullptr) << strKey;
    HKEY hLink = NULL;
    LONG lResult = RegCreateKeyExW(hParent, strName.c_str(), 0, NULL,
                                   REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE,
                                   KEY_ALL_ACCESS | KEY_CREATE_LINK, NULL, &hLink, NULL);
    // The parent handle is closed before the check, so a failing assertion leaves no handle open.
    RegCloseKey(hParent);
    ASSERT_EQ(ERROR_SUCCESS, lResult);
    // Recorded before the value is set, so a link whose target could not be written is still
    // deleted at destruction.
    m_made.push_back({hRoot, strKey, strName, true});
    // The size covers the characters alone, without the terminating NUL.
    EXPECT_EQ(ERROR_SUCCESS,
              RegSetValueExW(hLink, L"SymbolicLinkValue", 0, REG_LINK,
                             reinterpret_cast<const BYTE*>(strTargetName.data()),
                             static_cast<DWORD>(strTargetName.size() * sizeof(WCHAR))));
    RegCloseKey(hLink);
}

std::string WideBytes(const std::wstring& strText)
{
    // c_str guarantees a NUL after the characters, so size()+1 WCHARs cover the text and its
    // terminator: L"ab" gives 6 bytes.
    return std::string(reinterpret_cast<const char*>(strText.c_str()),
                       (strText.size() + 1) * sizeof(WCHAR));
}

bool ReadWideValue(HKEY hRoot, const std::string& strKey, const std::wstring& strName,
                   DWORD* pdwType, std::string* pData)
{
    HKEY hKey = OpenKey(hRoot, strKey, KEY_QUERY_VALUE);
    if (hKey == NULL)
        return false;
    // The first query passes no buffer and only asks for the size; the second reads into a buffer
    // of that size, and resize keeps the count it reports.
    DWORD cbData = 0;
    LONG lResult = RegQueryValueExW(hKey, strName.c_str(), NULL, pdwType, NULL, &cbData);
    if (lResult == ERROR_SUCCESS) {
        pData->assign(cbData, '\0');
        lResult = RegQueryValueExW(hKey, strName.c_str(), NULL, pdwType,
                                   reinterpret_cast<BYTE*>(&(*pData)[0]), &cbData);
        pData->resize(cbData);
    }
    RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

bool WideKeyExists(HKEY hRoot, const std::string& strKey, const std::wstring& strName)
{
    std::wstring strPath(strKey.begin(), strKey.end());
    HKEY hKey = NULL;
    // REG_OPTION_OPEN_LINK makes a link count as present by itself, without following it to its
    // target.
    if (RegOpenKeyExW(hRoot, (strPath + L"\\" + strName).c_str(), REG_OPTION_OPEN_LINK,
                      KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

std::vector<std::wstring> WideValueNames(HKEY hRoot, const std::string& strKey)
{
    std::vector<std::wstring> names;
    HKEY hKey = OpenKey(hRoot, strKey, KEY_QUERY_VALUE);
    if (hKey == NULL)
        return names;
    // 16384 WCHARs fit the longest value name the registry allows plus its NUL; cchName is reset
    // each round because the call overwrites it with the name's length.
    WCHAR szName[16384];
    for (DWORD dwIndex = 0;; ++dwIndex) {
        DWORD cchName = 16384;
        if (RegEnumValueW(hKey, dwIndex, szName, &cchName, NULL, NULL, NULL, NULL) !=
            ERROR_SUCCESS)
            break;
        // The string is built from the returned length rather than the terminator, so names with
        // NULs inside come back whole; enumeration ends at the first error, normally when the
        // index passes the last value.
        names.push_back(std::wstring(szName, cchName));
    }
    RegCloseKey(hKey);
    return names;
}
}
