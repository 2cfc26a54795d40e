// CRegKey: keys made and opened, DWORD values read only when they are 4-byte DWORDs.
#include <atlbase.h>

#include "regfixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace testsupport;

TEST(CRegKeyTest, CreateOpenAndDwordValues)
{
    const std::string strKey = UniqueKey("cregkey");
    RegFixture fixture;
    fixture.RemoveAtEnd(HKEY_CURRENT_USER, strKey);
    {
        // The inner scope ends this CRegKey's life, and its destructor closes the handle before
        // KeyExists looks at the key from outside.
        CRegKey key;
        DWORD dwDisposition = 0;
        ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_CURRENT_USER, strKey.c_str(), REG_NONE, REG_OPTION_NON_VOLATILE,
                                            KEY_READ | KEY_WRITE, NULL, &dwDisposition));
        EXPECT_EQ(static_cast<DWORD>(REG_CREATED_NEW_KEY), dwDisposition);
        EXPECT_EQ(ERROR_SUCCESS, key.SetDWORDValue("Count", 42));
    }
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, strKey));
    // "Text" is a string value and "Wide" is an 8-byte binary value, so neither has the 4-byte
    // DWORD shape that QueryDWORDValue accepts.
    fixture.Add(Sz(HKEY_CURRENT_USER, strKey, "Text", "42"));
    fixture.Add(Binary(HKEY_CURRENT_USER, strKey, "Wide", std::string(8, '\1')));

    CRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_CURRENT_USER, strKey.c_str(), KEY_READ));
    const struct
    {
        const char* pszName;
        LONG lResult;
        DWORD dwValue;
    } cases[] = {
        {"Count", ERROR_SUCCESS, 42},
        {"Text", ERROR_INVALID_DATA, 7},  // another type changes nothing
        {"Wide", ERROR_INVALID_DATA, 7},  // too long for a DWORD
        {"Missing", ERROR_FILE_NOT_FOUND, 7},
    };
    for (const auto& c : cases) {
        // Seeded with 7 so each failing case shows that the output argument was left untouched.
        DWORD dwValue = 7;
        EXPECT_EQ(c.lResult, key.QueryDWORDValue(c.pszName, dwValue)) << c.pszName;
        EXPECT_EQ(c.dwValue, dwValue) << c.pszName;
    }
    EXPECT_EQ(ERROR_SUCCESS, key.Close());
    // Close resets m_hKey as well as releasing the key.
    EXPECT_EQ(NULL, key.m_hKey);
}

TEST(CRegKeyTest, OpeningAMissingKeyKeepsNoHandle)
{
    CRegKey key;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, key.Open(HKEY_CURRENT_USER, UniqueKey("absent").c_str(), KEY_READ));
    // A failed Open leaves no handle behind, so a later Close has nothing to release.
    EXPECT_EQ(NULL, key.m_hKey);
}
} // namespace
