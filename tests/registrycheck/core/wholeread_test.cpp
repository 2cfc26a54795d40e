// Whether a name that a walk gave, NULs inside included, and what the ANSI calls read under it
// are what the registry holds.
#include "core/wholeread.h"

#include "regfixture.h"
#include "widereg.h"

#include <gtest/gtest.h>

using namespace testsupport;

TEST(WholeRead, ValueNamesAndValuesAsAWalkGivesThem)
{
    std::string strKey = UniqueKey("wholeread");
    // The ANSI value "hid" sits beside the wide name "hid\0den", so a name cut at its NUL reaches
    // this other value instead of the hidden one.
    RegFixture reg{
        Sz(HKEY_CURRENT_USER, strKey, "hid", "the value a cut name reads"),
        Sz(HKEY_CURRENT_USER, strKey, "plain", "text"),
        Sz(HKEY_CURRENT_USER, strKey, "", "default"),
    };
    WideRegFixture wide;
    // Seven wide characters with a NUL inside; the explicit length keeps the part after the NUL in
    // the name.
    wide.Text(HKEY_CURRENT_USER, strKey, std::wstring(L"hid\0den", 7), L"hidden");
    wide.Text(HKEY_CURRENT_USER, strKey, L"far", L"\u65e5\u672c");
    wide.Text(HKEY_CURRENT_USER, strKey, L"\u65e5\u672c", L"far name");
    // For each name, the expected result of IsWholeValueName and of IsWholeValue: "far" has a
    // whole name but its text does not come through the ANSI read, and the cut or mangled names
    // pass neither.
    const struct
    {
        CString strName;
        BOOL bWholeName;
        BOOL bWholeValue;
    } cases[] = {
        {"plain", TRUE, TRUE},
        {"", TRUE, TRUE},
        {"hid", TRUE, TRUE},
        {CString("hid\0den", 7), FALSE, FALSE},
        {"far", TRUE, FALSE},  // the text comes back with "??"
        {"??", FALSE, FALSE},  // the name does
        {"missing", FALSE, FALSE},
    };
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExA(HKEY_CURRENT_USER, strKey.c_str(), 0, KEY_READ, &hKey));
    for (const auto& c : cases) {
        EXPECT_EQ(c.bWholeName, IsWholeValueName(hKey, c.strName)) << c.strName.GetString();
        EXPECT_EQ(c.bWholeValue, IsWholeValue(hKey, c.strName)) << c.strName.GetString();
    }
    RegCloseKey(hKey);
}

TEST(WholeRead, SubKeysAndTheirValues)
{
    std::string strKey = UniqueKey("wholeread");
    RegFixture reg{
        Sz(HKEY_CURRENT_USER, strKey + "\\Sub", "v", "text"),
        Sz(HKEY_CURRENT_USER, strKey + "\\Sub\\Deeper", "", "text"),
    };
    WideRegFixture wide;
    // A subkey name with a character outside the ANSI code page; the "Far?" case expects this name
    // not to match.
    wide.Key(HKEY_CURRENT_USER, strKey, L"Far\u65e5");
    wide.Text(HKEY_CURRENT_USER, strKey + "\\Sub", L"far", L"\u65e5");
    // A subkey name cut at an embedded NUL fails even though "Sub" and its value "v" exist.
    const struct
    {
        CString strSubKey;
        CString strValueName;
        BOOL bWhole;
    } cases[] = {
        {"Sub", "v", TRUE},
        {"Sub\\Deeper", "", TRUE},
        {"Sub", "far", FALSE},
        {"Sub", "missing", FALSE},
        {"Far?", "", FALSE},
        {CString("Sub\0x", 5), "v", FALSE},
        {"Missing", "", FALSE},
    };
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExA(HKEY_CURRENT_USER, strKey.c_str(), 0, KEY_READ, &hKey));
    for (const auto& c : cases)
        EXPECT_EQ(c.bWhole, IsWholeSubKeyValue(hKey, c.strSubKey, c.strValueName))
            << c.strSubKey.GetString() << " / " << c.strValueName.GetString();
    RegCloseKey(hKey);
}
