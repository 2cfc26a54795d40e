// The fixed 260-byte read of the checkers.
#include "core/valuetext.h"

#include "regfixture.h"

#include <gtest/gtest.h>

using namespace testsupport;

TEST(ReadValueText, RefusesABufferSizeBeyondItsBuffer)
{
    std::string strKey = UniqueKey("valuetext");
    // The long value holds 600 characters, more than the fixed buffer takes, so both of its cases
    // expect a refusal whatever size is passed.
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey, "short", "abc"),
                       Sz(HKEY_CURRENT_USER, strKey, "long", std::string(600, 'x'))};
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExA(HKEY_CURRENT_USER, strKey.c_str(), 0, KEY_QUERY_VALUE, &hKey));
    struct SizeCase
    {
        const char* pszName;
        DWORD dwBufferSize;
        BOOL bRead;
    };
    // Only the exact buffer size reads; one more than VALUE_BUFFER_SIZE is refused even for "abc",
    // which would fit.
    const SizeCase cases[] = {
        {"short", VALUE_BUFFER_SIZE, TRUE},
        {"short", VALUE_BUFFER_SIZE + 1, FALSE},
        {"long", VALUE_BUFFER_SIZE, FALSE},
        {"long", 1000, FALSE},
    };
    for (const SizeCase& test : cases) {
        // Reset on every pass so that a refused read which still wrote into strText shows up as a
        // changed text.
        CString strText = "unchanged";
        DWORD dwType = REG_NONE;
        EXPECT_EQ(test.bRead, ReadValueText(hKey, test.pszName, test.dwBufferSize, strText, dwType))
            << test.pszName << " " << test.dwBufferSize;
        EXPECT_EQ(test.bRead ? "abc" : "unchanged", std::string(strText.GetString()));
    }
    RegCloseKey(hKey);
}
