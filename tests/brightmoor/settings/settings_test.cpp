// The settings read at construction and written at destruction, against the real key
// HKLM\SOFTWARE\Brightmoor.
#include "clearwelltest.h"
#include "settings.h"

#include <aclapi.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using clearwelltest::SettingsFixture;
using clearwelltest::szSettingsKey;

// One row: the values stored before CSettings is made, and the three values it must report, which
// are also the values it must write back.
struct SettingsCase
{
    const char* szName;
    std::vector<testsupport::RegEntry> stored;
    int nShowSplash, nAutoRepair, nAutoShutdown; // as read
};

TEST(SettingsTest, ReadsDwordsOnlyAndWritesAllThreeBack)
{
    // Eight bytes, two little-endian DWORDs of 1, which are too long for the four-byte value the
    // reader takes.
    const std::string strTwoDwords("\x01\0\0\0\x01\0\0\0", 8);
    // Every row that fails to read falls back to ShowSplash 1, AutoRepair 0 and AutoShutdown 0;
    // only a REG_DWORD of exactly four bytes is taken, and its number is kept unchanged, even 2.
    const SettingsCase cases[] = {
        {"no key", {}, 1, 0, 0},
        {"empty key", {testsupport::Key(HKEY_LOCAL_MACHINE, szSettingsKey)}, 1, 0, 0},
        {"all three stored",
         {SettingsFixture::Dword("ShowSplash", 0), SettingsFixture::Dword("AutoRepair", 1),
          SettingsFixture::Dword("AutoShutdown", 1)},
         0, 1, 1},
        {"ShowSplash as the text \"0\"", {SettingsFixture::Raw("ShowSplash", REG_SZ, std::string("0\0", 2))}, 1, 0, 0},
        {"ShowSplash 2 is kept", {SettingsFixture::Dword("ShowSplash", 2)}, 2, 0, 0},
        {"8 bytes do not fit", {SettingsFixture::Raw("AutoRepair", REG_DWORD, strTwoDwords)}, 1, 0, 0},
        {"4 bytes of another type", {SettingsFixture::Raw("AutoShutdown", REG_BINARY, std::string("\x01\0\0\0", 4))}, 1, 0, 0},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A new fixture for each row makes the key hold exactly c.stored, so no row sees another
        // row's writes.
        SettingsFixture fixture(c.stored);
        {
            // The inner block ends the object's life, and so runs its writing, before the stored
            // values are checked.
            CSettings settings;
            EXPECT_EQ(c.nShowSplash, settings.GetShowSplash());
            EXPECT_EQ(c.nAutoRepair, settings.GetAutoRepair());
            EXPECT_EQ(c.nAutoShutdown, settings.GetAutoShutdown());
        }
        // Written back as read, whatever was stored before.
        EXPECT_EQ(static_cast<DWORD>(c.nShowSplash), clearwelltest::StoredSetting("ShowSplash"));
        EXPECT_EQ(static_cast<DWORD>(c.nAutoRepair), clearwelltest::StoredSetting("AutoRepair"));
        EXPECT_EQ(static_cast<DWORD>(c.nAutoShutdown), clearwelltest::StoredSetting("AutoShutdown"));
    }
}

TEST(SettingsTest, SettersReachTheRegistryOnlyAtDestruction)
{
    SettingsFixture fixture({SettingsFixture::Dword("ShowSplash", 1)});
    {
        CSettings settings;
        settings.SetAutoRepair(1);
        settings.SetShowSplash(0);
        // Before destruction the key holds only the fixture's ShowSplash 1; afterwards all three
        // values are there, and AutoShutdown has its default 0.
        EXPECT_FALSE(testsupport::ValueExists(HKEY_LOCAL_MACHINE, szSettingsKey, "AutoRepair"));
        EXPECT_EQ(1u, clearwelltest::StoredSetting("ShowSplash"));
    }
    EXPECT_EQ(1u, clearwelltest::StoredSetting("AutoRepair"));
    EXPECT_EQ(0u, clearwelltest::StoredSetting("AutoShutdown"));
    EXPECT_EQ(0u, clearwelltest::StoredSetting("ShowSplash"));
}

// A key that everyone may read but not change: the settings of the session are lost silently.
class ReadOnlyKey
{
public:
    // Everyone keeps WRITE_DAC and DELETE beside read access, so that the destructor can restore
    // full access and the fixture can still remove the key.
    ReadOnlyKey() { SetAccess(KEY_READ | WRITE_DAC | DELETE); }
    ~ReadOnlyKey() { SetAccess(KEY_ALL_ACCESS); }

private:
    static void SetAccess(DWORD dwAccess)
    {
        HKEY hKey = NULL;
        // WRITE_DAC alone is enough to replace the key's access list, and it is still granted
        // while the key is read-only.
        ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, szSettingsKey, 0, WRITE_DAC, &hKey));
        EXPLICIT_ACCESSA access = {};
        access.grfAccessPermissions = dwAccess;
        access.grfAccessMode = SET_ACCESS;
        access.grfInheritance = NO_INHERITANCE;
        access.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
        access.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
        access.Trustee.ptstrName = const_cast<char*>("EVERYONE");
        PACL pAcl = NULL;
        ASSERT_EQ(ERROR_SUCCESS, ::SetEntriesInAclA(1, &access, NULL, &pAcl));
        // PROTECTED_DACL_SECURITY_INFORMATION stops entries inherited from the parent key from
        // granting write access again.
        EXPECT_EQ(ERROR_SUCCESS, ::SetSecurityInfo(hKey, SE_REGISTRY_KEY,
                                                   DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                                   NULL, NULL, pAcl, NULL));
        ::LocalFree(pAcl);
        ::RegCloseKey(hKey);
    }
};

TEST(SettingsTest, WithoutWriteRightsNothingIsSavedAndNothingFails)
{
    SettingsFixture fixture({SettingsFixture::Dword("ShowSplash", 1)});
    ReadOnlyKey readOnly;
    HKEY hKey = NULL;
    // This probe must be denied; if it succeeds, the key's rules have no effect for this process,
    // and the test stops with that message after closing the handle.
    LONG lResult = ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, szSettingsKey, 0, NULL, 0, KEY_READ | KEY_WRITE,
                                     NULL, &hKey, NULL);
    if (lResult == ERROR_SUCCESS)
        ::RegCloseKey(hKey);
    ASSERT_EQ(ERROR_ACCESS_DENIED, lResult) << "the key's access rules are not enforced here";
    {
        // CSettings still reads the stored 1; its writing at destruction fails without anything
        // the test can see, and the key keeps ShowSplash 1 and no AutoRepair.
        CSettings settings;
        EXPECT_EQ(1, settings.GetShowSplash());
        settings.SetShowSplash(0);
        settings.SetAutoRepair(1);
    }
    EXPECT_EQ(1u, clearwelltest::StoredSetting("ShowSplash"));
    EXPECT_FALSE(testsupport::ValueExists(HKEY_LOCAL_MACHINE, szSettingsKey, "AutoRepair"));
}
} // namespace
