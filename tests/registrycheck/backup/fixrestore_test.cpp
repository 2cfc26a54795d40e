// From scan to "Fix" to restore with text that the ANSI calls cannot carry: an uninstall entry
// whose display name is outside the code page is reported, its repair refuses to delete what it
// could not back up exactly, and an entry of the code page goes and comes back exactly.
#include "backup/backupmanager.h"
#include "checkers/areakeys.h"
#include "core/areas.h"
#include "core/errorlist.h"
#include "core/registryerror.h"

#include "../checkers/scanrecords.h"
#include "backuptest.h"
#include "regfixture.h"
#include "widereg.h"

#include <gtest/gtest.h>

using namespace testsupport;

TEST(FixAndRestore, UninstallEntryWithADisplayNameOutsideTheCodePage)
{
    struct NameCase
    {
        std::wstring strDisplayName;
        bool bFixed;
    };
    const NameCase cases[] = {
        {L"\u65e5\u672c\u8a9e\u30a2\u30d7\u30ea", false},
        {L"Caf\u00e9 \u00c4pp", true},
    };
    const std::string strEntry = "CwTestWideName";
    const std::string strKey = std::string(UNINSTALL_KEY) + "\\" + strEntry;
    for (const NameCase& test : cases) {
        SCOPED_TRACE(test.bFixed ? "code page name" : "name outside the code page");
        backuptest::PrivateTempFolder temp;
        RegFixture reg{Sz(HKEY_LOCAL_MACHINE, strKey, "UninstallString",
                          "C:\\cwtest_gone\\uninstall.exe")};
        WideRegFixture wide;
        wide.Text(HKEY_LOCAL_MACHINE, strKey, L"DisplayName", test.strDisplayName);

        CErrorList list;
        ScanInto(AREA_UNINSTALL, &list);
        CRegistryError* pError = FindRecord(&list, "HKLM\\" + strKey);
        ASSERT_NE(pError, nullptr);

        CBackupSession* pSession = GetBackupManager()->GetCurrentSession();
        UINT nActions = pSession->GetActionCount();
        EXPECT_EQ(test.bFixed, pError->Fix() != FALSE);
        DWORD dwType = 0;
        std::string data;
        if (!test.bFixed) {
            EXPECT_EQ(nActions, pSession->GetActionCount());
            ASSERT_TRUE(ReadWideValue(HKEY_LOCAL_MACHINE, strKey, L"DisplayName", &dwType, &data));
            EXPECT_EQ(WideBytes(test.strDisplayName), data);
            continue;
        }
        ASSERT_EQ(nActions + 1, pSession->GetActionCount());
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, strKey));
        CBackupAction* pAction = pSession->GetActions().back();
        ASSERT_TRUE(pAction->Restore());
        delete pAction;
        ASSERT_TRUE(ReadWideValue(HKEY_LOCAL_MACHINE, strKey, L"DisplayName", &dwType, &data));
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), dwType);
        EXPECT_EQ(WideBytes(test.strDisplayName), data);
    }
}
