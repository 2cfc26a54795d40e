#include "backupmanager.h"

#include "regfixture.h"

#include <gtest/gtest.h>

using namespace testsupport;

TEST(BackupManager, DeleteThenRestoreBringsTheSubtreeBack)
{
    std::string strKey = UniqueKey("manager");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey + "\\Doomed", "a", "b"),
                       Dword(HKEY_CURRENT_USER, strKey + "\\Doomed\\Sub", "d", 7),
                       Sz(HKEY_CURRENT_USER, strKey, "v", "w")};
    std::vector<RegSnapshotKey> before = SnapshotTree(HKEY_CURRENT_USER, strKey);

    CBackupManager* pManager = GetBackupManager();
    UINT nActions = pManager->GetCurrentSession()->GetActionCount();
    ASSERT_TRUE(pManager->DeleteKey(HKEY_CURRENT_USER, strKey.c_str(), "Doomed"));
    ASSERT_TRUE(pManager->DeleteValue(HKEY_CURRENT_USER, strKey.c_str(), "v"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, strKey + "\\Doomed"));
    EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, strKey, "v"));
    ASSERT_EQ(nActions + 2, pManager->GetCurrentSession()->GetActionCount());

    CBackupActionList& actions = pManager->GetCurrentSession()->GetActions();
    for (CBackupAction* pAction : actions)
        EXPECT_TRUE(pAction->Restore());
    EXPECT_EQ(before, SnapshotTree(HKEY_CURRENT_USER, strKey));
}
