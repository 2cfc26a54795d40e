#include "backup/backupkeyaction.h"

#include "backuptest.h"
#include "regfixture.h"

#include <gtest/gtest.h>

// A key directly below HKEY_CLASSES_ROOT is seen by the scans of the checkers' tests, so this case
// lives in a program of its own that holds their lock.

using namespace testsupport;

namespace
{
std::string Text(const CString& str)
{
    return std::string(str.GetString(), str.GetLength());
}

// A key name directly below a root that no other test uses.
std::string UniqueTopKey(const std::string& strName)
{
    std::string strKey = UniqueKey(strName);
    return strKey.substr(strKey.rfind('\\') + 1);
}
}

TEST(BackupAction, KeyDirectlyBelowTheRoot)
{
    backuptest::PrivateTempFolder temp;
    std::string strKey = "." + UniqueTopKey("cwtest");
    RegFixture fixture{Sz(HKEY_CLASSES_ROOT, strKey, "", "cwtestfile")};

    CBackupKeyAction action(HKEY_CLASSES_ROOT, "", strKey.c_str());
    EXPECT_EQ("KEY:HKCR\\" + strKey, Text(action.GetDescription()));
    EXPECT_EQ("REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\" + strKey + "]\r\n@=\"cwtestfile\"\r\n\r\n",
              Text(action.GetRegText()));
    ASSERT_TRUE(action.Apply());
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, strKey));
    ASSERT_TRUE(action.Restore());
    DWORD dwType = 0;
    std::string data;
    ASSERT_TRUE(ReadValue(HKEY_CLASSES_ROOT, strKey, "", &dwType, &data));
    EXPECT_EQ(std::string("cwtestfile\0", 11), data);
}
