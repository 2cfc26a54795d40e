// The check that an ANSI reading of a name or of data is what the registry holds: made from the
// wide reading (as the exporter uses it), where it must give what the ANSI calls give, and by name
// (as the checkers use it for an entry they report).
#include "core/ansiexact.h"

#include "regfixture.h"
#include "widereg.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
// One value written through the wide calls, paired with what the test expects of it at its
// enumeration index and when looked up by its ANSI name.
struct ValueCase
{
    const char* pszCase;
    std::wstring strName;
    DWORD dwType;
    std::string data;
    BOOL bAtIndex;  // whether its wide reading has an exact ANSI form
    BOOL bByName;   // what IsAnsiExactValue says of the name that the ANSI calls give it
};

// One subkey name and the single flag expected from both the wide-to-ANSI conversion and
// IsAnsiExactSubKey.
struct SubKeyCase
{
    std::wstring strName;
    BOOL bExact;
};

// Converts through the ANSI code page with the system default character for text it cannot map, so
// a name outside the code page still gives a string. A failed conversion returns 0, giving an
// empty string.
std::string Ansi(const std::wstring& strWide)
{
    char szAnsi[512];
    // Passing the wide length instead of -1 means no terminator is written or counted, so nLength
    // is the text length alone.
    int nLength = WideCharToMultiByte(CP_ACP, 0, strWide.data(), static_cast<int>(strWide.size()),
                                      szAnsi, sizeof(szAnsi), NULL, NULL);
    return std::string(szAnsi, nLength);
}
}

// Each case is written through the wide calls and then read back by index. There, the ANSI form
// built from the wide reading must match whether it is exact and, when exact, equal what
// RegEnumValueA returns. The ANSI name is then checked again by name.
TEST(AnsiExact, ValuesByIndexAndByName)
{
    std::string strKey = UniqueKey("ansiexact");
    RegFixture reg{Key(HKEY_CURRENT_USER, strKey)};
    WideRegFixture wide;
    const ValueCase cases[] = {
        {"plain text", L"plain", REG_SZ, WideBytes(L"text"), TRUE, TRUE},
        {"code page text", L"caf\u00e9", REG_SZ, WideBytes(L"\u00fc\u00f1"), TRUE, TRUE},
        {"binary", L"bin", REG_BINARY, "\x01\xff\x00", TRUE, TRUE},
        {"dword", L"dw", REG_DWORD, std::string("\x01\x00\x00\x00", 4), TRUE, TRUE},
        {"default value", L"", REG_SZ, WideBytes(L"dflt"), TRUE, TRUE},
        {"multi string", L"multi", REG_MULTI_SZ, std::string("a\0\0\0\0\0", 6), TRUE, TRUE},
        {"name outside the code page", L"\u65e5\u672c", REG_SZ, WideBytes(L"x"), FALSE, FALSE},
        {"text outside the code page", L"jp", REG_SZ, WideBytes(L"\u65e5\u672c"), FALSE, FALSE},
        {"expand text outside", L"jpx", REG_EXPAND_SZ, WideBytes(L"%A%\u65e5"), FALSE, FALSE},
        {"look-alike text", L"la", REG_SZ, WideBytes(L"\u0100\u0131"), FALSE, FALSE},
        // Its ANSI name is "A", which by name is the other value: only the index tells them apart.
        {"look-alike name", L"\u0100", REG_SZ, WideBytes(L"1"), FALSE, TRUE},
        {"the value it looks like", L"A", REG_SZ, WideBytes(L"2"), TRUE, TRUE},
        {"NUL inside the name", std::wstring(L"hid\0den", 7), REG_SZ, WideBytes(L"h"), FALSE,
         FALSE},
        {"odd length text", L"odd", REG_SZ, std::string("a\0b\0\0", 5), FALSE, FALSE},
    };
    // The wide calls are needed because several of these names have no ANSI spelling.
    for (const ValueCase& test : cases)
        wide.Value(HKEY_CURRENT_USER, strKey, test.strName, test.dwType, test.data);

    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExA(HKEY_CURRENT_USER, strKey.c_str(), 0, KEY_QUERY_VALUE, &hKey));
    size_t nSeen = 0;
    // The loop ends at the first index where RegEnumValueW fails, normally when no values remain.
    // Every name here fits in 64 characters.
    for (DWORD dwIndex = 0;; ++dwIndex) {
        WCHAR szWide[64];
        DWORD cchWide = 64;
        if (RegEnumValueW(hKey, dwIndex, szWide, &cchWide, NULL, NULL, NULL, NULL) !=
            ERROR_SUCCESS)
            break;
        const ValueCase* pCase = NULL;
        for (const ValueCase& test : cases) {
            // Comparing with the length cchWide, not up to a terminator, lets "hid\0den" match its
            // case in full.
            if (test.strName == std::wstring(szWide, cchWide))
                pCase = &test;
        }
        // Every value under the key must be one of the cases; any other value fails the test.
        ASSERT_NE(pCase, nullptr);
        char szName[64];
        BYTE data[64];
        DWORD cchName = sizeof(szName);
        DWORD cbData = sizeof(data);
        DWORD dwType = REG_NONE;
        ASSERT_EQ(ERROR_SUCCESS, RegEnumValueA(hKey, dwIndex, szName, &cchName, NULL, &dwType,
                                               data, &cbData));
        BYTE wideData[128];
        DWORD cbWide = sizeof(wideData);
        DWORD dwWideType = REG_NONE;
        // The first RegEnumValueW call replaced cchWide with the name's length. Without the reset,
        // the second call would get a buffer too small for the name and its terminator.
        cchWide = 64;
        ASSERT_EQ(ERROR_SUCCESS, RegEnumValueW(hKey, dwIndex, szWide, &cchWide, NULL,
                                               &dwWideType, wideData, &cbWide));
        std::string strAnsiName;
        std::string strAnsiData;
        // The data is converted only when the name is exact, so bExact is TRUE only when both
        // convert.
        BOOL bExact = WideNameToAnsi(szWide, cchWide, strAnsiName) &&
                      WideDataToAnsi(dwWideType, wideData, cbWide, strAnsiData);
        EXPECT_EQ(pCase->bAtIndex, bExact) << pCase->pszCase;
        // Made here, it is what the ANSI calls give.
        if (bExact) {
            EXPECT_EQ(std::string(szName, cchName), strAnsiName) << pCase->pszCase;
            EXPECT_EQ(std::string(reinterpret_cast<char*>(data), cbData), strAnsiData)
                << pCase->pszCase;
        }
        // Looks the ANSI name up again. A name that finds no value, or a different value, is not
        // exact by name, and the expectation follows bByName, not bAtIndex.
        EXPECT_EQ(pCase->bByName, IsAnsiExactValue(hKey, szName)) << pCase->pszCase;
        ++nSeen;
    }
    // Equal counts show that no case failed to appear in the enumeration.
    EXPECT_EQ(sizeof(cases) / sizeof(cases[0]), nSeen);

    // What a caller read through the ANSI calls before another program changed the value.
    EXPECT_FALSE(IsAnsiExactValueData(hKey, "plain", REG_SZ,
                                      reinterpret_cast<const BYTE*>("texT"), 5));
    // The bytes match what is stored, but the stored type is REG_BINARY, so the type mismatch
    // alone makes it not exact.
    EXPECT_FALSE(IsAnsiExactValueData(hKey, "bin", REG_DWORD,
                                      reinterpret_cast<const BYTE*>("\x01\xff\x00"), 3));
    // A name with no value under the key is never exact.
    EXPECT_FALSE(IsAnsiExactValue(hKey, "missing"));
    RegCloseKey(hKey);
}

TEST(AnsiExact, SubKeysByIndexAndByName)
{
    std::string strKey = UniqueKey("ansiexact");
    RegFixture reg{Key(HKEY_CURRENT_USER, strKey)};
    WideRegFixture wide;
    const SubKeyCase cases[] = {
        {L"Sub", TRUE}, {L"Caf\u00e9", TRUE}, {L"\u65e5\u672c", FALSE}, {L"\u0100", FALSE},
    };
    for (const SubKeyCase& test : cases)
        wide.Key(HKEY_CURRENT_USER, strKey, test.strName);

    HKEY hKey = NULL;
    // Only enumeration rights are asked for, since this test reads no values.
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExA(HKEY_CURRENT_USER, strKey.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &hKey));
    size_t nSeen = 0;
    for (DWORD dwIndex = 0;; ++dwIndex) {
        WCHAR szWide[64];
        DWORD cchWide = 64;
        if (RegEnumKeyExW(hKey, dwIndex, szWide, &cchWide, NULL, NULL, NULL, NULL) !=
            ERROR_SUCCESS)
            break;
        const SubKeyCase* pCase = NULL;
        for (const SubKeyCase& test : cases) {
            if (test.strName == std::wstring(szWide, cchWide))
                pCase = &test;
        }
        ASSERT_NE(pCase, nullptr);
        char szName[64];
        DWORD cchName = sizeof(szName);
        ASSERT_EQ(ERROR_SUCCESS,
                  RegEnumKeyExA(hKey, dwIndex, szName, &cchName, NULL, NULL, NULL, NULL));
        // RegEnumKeyExA returns the code-page conversion even for names that are not exact, and
        // Ansi rebuilds the same string.
        EXPECT_EQ(Ansi(pCase->strName), std::string(szName, cchName));
        std::string strAnsiName;
        EXPECT_EQ(pCase->bExact, WideNameToAnsi(szWide, cchWide, strAnsiName));
        if (pCase->bExact) {
            EXPECT_EQ(std::string(szName, cchName), strAnsiName);
        }
        EXPECT_EQ(pCase->bExact, IsAnsiExactSubKey(hKey, szName));
        ++nSeen;
    }
    EXPECT_EQ(sizeof(cases) / sizeof(cases[0]), nSeen);
    // A subkey name that does not exist is never exact.
    EXPECT_FALSE(IsAnsiExactSubKey(hKey, "Missing"));
    RegCloseKey(hKey);
}
