// Repairs: each area's record deletes exactly its key or value through the backup manager, and
// the action it leaves brings the entry back through regedit.exe.
#include "checkerfixture.h"

#include "checkers/areakeys.h"
#include "backup/backupmanager.h"
#include "core/errorlist.h"
#include "core/registryerror.h"

#include <shlwapi.h>

using namespace testsupport;

namespace
{
const HKEY HKLM = HKEY_LOCAL_MACHINE;
const HKEY HKCU = HKEY_CURRENT_USER;
const HKEY HKCR = HKEY_CLASSES_ROOT;
// These paths carry no trailing backslash: the cases join them with a backslash themselves, and
// RepairCase::strKey holds them bare as the parent key.
const std::string kAppPaths = APP_PATHS_KEY;
const std::string kUninstall = UNINSTALL_KEY;
const std::string kServices = SERVICES_KEY;
const std::string kSharedDlls = SHARED_DLLS_KEY;
const std::string kHelp = HELP_FILES_KEY;
const std::string kFonts = FONTS_KEY;
const std::string kRun = RUN_KEY;
// Several neighbours below are a reported name plus "Keep", a sibling whose name begins with the
// reported one, so a repair that deleted by prefix would take the neighbour as well.
const std::string kClsid = "{C0FFEE02-0000-0000-0000-000000000001}";
const std::string kTypeLib = "{C0FFEE02-0000-0000-0000-000000000002}";

// One invalid entry with a valid neighbour; the record is found by its location.
struct RepairCase
{
    UINT nArea;
    std::vector<RegEntry> entries;
    // The location text of the record to repair, as GetLocation gives it; FindRecord matches it
    // exactly.
    std::string strLocation;
    HKEY hRoot;
    std::string strKey;   // the parent of a reported key, or the key of a reported value
    std::string strName;  // the reported key or value
    // True when strName is a value of strKey, false when it is a subkey; it picks how Contents
    // snapshots the entry, how Exists looks for it and how the test deletes it.
    bool bValue;
    std::string strNeighbour;  // a sibling key or value that must stay
};

// The key cases other than AppID also hold a second value or a subkey (Path, Sub, DisplayName,
// ShellNew, Parameters, ThreadingModel, a default value), so a restore must bring back a whole
// tree. The two start-up cases write one name under both roots and differ only in which location
// they repair. Their empty neighbour skips the sibling check, since Exists looks under the case's
// own root only.
std::vector<RepairCase> Cases()
{
    const std::string strGone = "C:\\cwtest_gone\\gone.exe";
    return {
        {AREA_APP_PATHS,
         {Sz(HKLM, kAppPaths + "\\cwtest_fix.exe", "", strGone),
          Sz(HKLM, kAppPaths + "\\cwtest_fix.exe", "Path", "C:\\cwtest_gone"),
          Key(HKLM, kAppPaths + "\\cwtest_fix.exe\\Sub"),
          Key(HKLM, kAppPaths + "\\cwtest_fix_keep.exe")},
         "HKLM\\" + kAppPaths + "\\cwtest_fix.exe", HKLM, kAppPaths, "cwtest_fix.exe", false,
         "cwtest_fix_keep.exe"},
        {AREA_UNINSTALL,
         {Sz(HKLM, kUninstall + "\\CwTestFix", "UninstallString", strGone),
          Sz(HKLM, kUninstall + "\\CwTestFix", "DisplayName", "Gone"),
          Sz(HKLM, kUninstall + "\\CwTestFixKeep", "DisplayName", "Kept")},
         "HKLM\\" + kUninstall + "\\CwTestFix", HKLM, kUninstall, "CwTestFix", false,
         "CwTestFixKeep"},
        {AREA_FILE_ASSOC,
         {Sz(HKCR, ".cwtestfix", "", "CwTest.Missing"), Key(HKCR, ".cwtestfix\\ShellNew"),
          Key(HKCR, ".cwtestfixkeep")},
         "HKCR\\.cwtestfix", HKCR, "", ".cwtestfix", false, ".cwtestfixkeep"},
        {AREA_SERVICES,
         {Dword(HKLM, kServices + "\\CwTestFixSvc", "Start", 4),
          ExpandSz(HKLM, kServices + "\\CwTestFixSvc", "ImagePath", strGone),
          Dword(HKLM, kServices + "\\CwTestFixSvc\\Parameters", "Level", 2),
          Dword(HKLM, kServices + "\\CwTestFixSvcKeep", "Start", 4)},
         "HKLM\\" + kServices + "\\CwTestFixSvc", HKLM, kServices, "CwTestFixSvc", false,
         "CwTestFixSvcKeep"},
        {AREA_COM_OBJECTS,
         {Sz(HKCR, "CLSID\\" + kClsid + "\\InprocServer32", "", strGone),
          Sz(HKCR, "CLSID\\" + kClsid + "\\InprocServer32", "ThreadingModel", "Both"),
          Key(HKCR, "CLSID\\" + kClsid + "Keep")},
         "HKCR\\CLSID\\" + kClsid, HKCR, "CLSID", kClsid, false, kClsid + "Keep"},
        {AREA_COM_OBJECTS,
         {Sz(HKCR, "CwTest.FixProg\\CLSID", "", "{C0FFEE02-0000-0000-0000-0000000000ff}"),
          Sz(HKCR, "CwTest.FixProg", "", "A ProgID"), Key(HKCR, "CwTest.FixProgKeep")},
         "HKCR\\CwTest.FixProg", HKCR, "", "CwTest.FixProg", false, "CwTest.FixProgKeep"},
        {AREA_COM_OBJECTS,
         {Sz(HKCR, "TypeLib\\" + kTypeLib + "\\1.0\\0\\win32", "", strGone),
          Sz(HKCR, "TypeLib\\" + kTypeLib + "\\1.0", "", "A library"),
          Key(HKCR, "TypeLib\\" + kTypeLib + "Keep")},
         "HKCR\\TypeLib\\" + kTypeLib, HKCR, "TypeLib", kTypeLib, false, kTypeLib + "Keep"},
        {AREA_COM_OBJECTS,
         {Sz(HKCR, "AppID\\cwtest_fix.exe", "AppID", "{C0FFEE02-0000-0000-0000-0000000000fe}"),
          Key(HKCR, "AppID\\cwtest_fix_keep.exe")},
         "HKCR\\AppID\\cwtest_fix.exe", HKCR, "AppID", "cwtest_fix.exe", false,
         "cwtest_fix_keep.exe"},
        {AREA_SHARED_DLLS,
         {Dword(HKLM, kSharedDlls, "C:\\cwtest_gone\\fix.dll", 3),
          Dword(HKLM, kSharedDlls, "C:\\cwtest_gone\\keep.dll", 1)},
         "HKLM\\" + kSharedDlls + " (VALUE:C:\\cwtest_gone\\fix.dll)", HKLM, kSharedDlls,
         "C:\\cwtest_gone\\fix.dll", true, "C:\\cwtest_gone\\keep.dll"},
        {AREA_HELP_FILES,
         {Sz(HKLM, kHelp, "cwtestfix.hlp", "C:\\cwtest_gone"),
          Sz(HKLM, kHelp, "cwtestkeep.hlp", "C:\\cwtest_gone")},
         "HKLM\\" + kHelp + " (VALUE cwtestfix.hlp)", HKLM, kHelp, "cwtestfix.hlp", true,
         "cwtestkeep.hlp"},
        {AREA_FONTS,
         {Sz(HKLM, kFonts, "CwTest Fix (TrueType)", "cwtestgone.ttf"),
          Sz(HKLM, kFonts, "CwTest Keep (TrueType)", "cwtestgone.ttf")},
         "HKLM\\" + kFonts + " (VALUE:CwTest Fix (TrueType))", HKLM, kFonts,
         "CwTest Fix (TrueType)", true, "CwTest Keep (TrueType)"},
        {AREA_STARTUP,
         {Sz(HKLM, kRun, "CwTestFix", strGone), Sz(HKCU, kRun, "CwTestFix", strGone)},
         "HKLM\\" + kRun + " (VALUE:CwTestFix)", HKLM, kRun, "CwTestFix", true, ""},
        {AREA_STARTUP,
         {Sz(HKCU, kRun, "CwTestFix", strGone), Sz(HKLM, kRun, "CwTestFix", strGone)},
         "HKCU\\" + kRun + " (VALUE:CwTestFix)", HKCU, kRun, "CwTestFix", true, ""},
    };
}

// What a key or value holds, to compare before and after.
std::vector<RegSnapshotKey> Contents(const RepairCase& c)
{
    // A key snapshot walks the whole tree; an empty strKey marks a key right under the root
    // (HKCR\.cwtestfix), whose path is then the bare name.
    if (!c.bValue)
        return SnapshotTree(c.hRoot, c.strKey.empty() ? c.strName : c.strKey + "\\" + c.strName);
    RegSnapshotKey key;
    RegValueData data{};
    // An absent value leaves the key with no values, so a snapshot after a failed restore differs
    // from one taken while the value existed.
    if (ReadValue(c.hRoot, c.strKey, c.strName, &data.dwType, &data.data))
        key.values.push_back({c.strName, data});
    return {key};
}

bool Exists(const RepairCase& c, const std::string& strName)
{
    if (c.bValue)
        return ValueExists(c.hRoot, c.strKey, strName);
    // Same rule as Contents: with no parent key the name alone is the path.
    return KeyExists(c.hRoot, c.strKey.empty() ? strName : c.strKey + "\\" + strName);
}

// Restores go through a file in the temporary folder: keep it to ourselves.
class RepairTest : public CheckerTest
{
protected:
    // TMP and TEMP both name the fixture's tmp folder, so whichever of the two the temp-path
    // lookup reads, the restore file lands there.
    RepairTest() : tmp("TMP", files.Folder("tmp")), temp("TEMP", files.Path("tmp")) {}

    // Counts the current session's actions; each successful Fix is expected to add one, and each
    // failed Fix none.
    UINT ActionCount() { return GetBackupManager()->GetCurrentSession()->GetActionCount(); }
    CBackupAction* LastAction()
    {
        // back() needs a non-empty session, so this is called only after a Fix that added an
        // action.
        return GetBackupManager()->GetCurrentSession()->GetActions().back();
    }

    EnvFixture tmp;
    EnvFixture temp;
};
}

TEST_F(RepairTest, FixDeletesExactlyTheEntryAndItsActionRestoresIt)
{
    for (const RepairCase& c : Cases()) {
        SCOPED_TRACE(c.strLocation);
        // Declared inside the loop body, so it ends with each case before the next case writes its
        // own entries.
        RegFixture reg;
        for (const RegEntry& entry : c.entries)
            reg.Add(entry);
        // Taken before the scan, so the restore is compared with the entry as written, extra
        // values and subkeys included.
        std::vector<RegSnapshotKey> before = Contents(c);

        CErrorList list;
        // Only the case's area is scanned; the area check below confirms the found record belongs
        // to it.
        ScanInto(c.nArea, &list);
        CRegistryError* pError = FindRecord(&list, c.strLocation);
        ASSERT_NE(pError, nullptr);
        ASSERT_EQ(pError->GetArea(), c.nArea);

        UINT nActions = ActionCount();
        ASSERT_TRUE(pError->Fix());
        EXPECT_FALSE(Exists(c, c.strName));
        if (!c.strNeighbour.empty()) {
            EXPECT_TRUE(Exists(c, c.strNeighbour));
        }
        // Exactly one backup action per repair; ASSERT because LastAction below reads that action.
        ASSERT_EQ(ActionCount(), nActions + 1);

        CBackupAction* pAction = LastAction();
        EXPECT_TRUE(pAction->Restore());
        EXPECT_EQ(Contents(c), before);
        delete pAction;  // restored: it leaves the session, as the Backup page does

        // Gone again by other means: the repair fails and keeps nothing.
        if (c.bValue)
            SHDeleteValueA(c.hRoot, c.strKey.c_str(), c.strName.c_str());
        else
            DeleteKeyTree(c.hRoot, c.strKey.empty() ? c.strName : c.strKey + "\\" + c.strName);
        // With the entry deleted outside the checker, Fix must fail. ActionCount back at nActions
        // shows both that the deleted action left the session and that the failed Fix stored
        // nothing.
        EXPECT_FALSE(pError->Fix());
        EXPECT_EQ(ActionCount(), nActions);
    }
}

// Two win32 paths of one library, under locales 0 and 409, give two records with the same
// location. The first Fix deletes the whole library key, so the second finds nothing and fails,
// and the one action holds both locales.
TEST_F(RepairTest, TwoEntriesOfOneLibraryGiveTwoRecordsAndOneRepair)
{
    const std::string strLib = "TypeLib\\" + kTypeLib;
    RegFixture reg{
        Sz(HKCR, strLib + "\\1.0\\0\\win32", "", "C:\\cwtest_gone\\a.tlb"),
        Sz(HKCR, strLib + "\\1.0\\409\\win32", "", "C:\\cwtest_gone\\b.tlb"),
    };
    CErrorList list;
    ScanInto(AREA_COM_OBJECTS, &list);
    const std::string strLocation = "HKCR\\" + strLib;
    CRegistryError* pFirst = FindRecord(&list, strLocation);
    // nSkip 1 returns the second record with this location; nSkip 2 below returns NULL, so there
    // are exactly two.
    CRegistryError* pSecond = FindRecord(&list, strLocation, 1);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(FindRecord(&list, strLocation, 2), nullptr);

    UINT nActions = ActionCount();
    EXPECT_TRUE(pFirst->Fix());
    EXPECT_FALSE(KeyExists(HKCR, strLib));
    EXPECT_FALSE(pSecond->Fix());
    ASSERT_EQ(ActionCount(), nActions + 1);
    // The restore also brings back the locale that the second record named.
    EXPECT_TRUE(LastAction()->Restore());
    EXPECT_TRUE(KeyExists(HKCR, strLib + "\\1.0\\409\\win32"));
    delete LastAction();
}
