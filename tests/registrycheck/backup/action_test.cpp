/*
 * Tests of the registry backup actions: a key action and a value action each export their key or
 * value as REGEDIT4 text, delete it only when that text covers it whole, and restore it by writing
 * the text to bmrbkp.reg in the temporary folder and importing it. Each test builds its data under
 * a unique HKCU key through RegFixture, and a PrivateTempFolder gives the restore file its place.
 * Restore must succeed only when the data really comes back; otherwise the action stays
 * restorable, and IsPresent stays false until a restore works. Loaded and damaged records, planted
 * files and pipes at the restore file's name all check that a restore touches nothing beyond its
 * own description.
 */
#include "backup/backupkeyaction.h"
#include "backup/backupsession.h"
#include "backup/backupvalueaction.h"

#include "backuptest.h"
#include "filefixture.h"
#include "regfixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace testsupport;

namespace
{
// Copies by length, so embedded NULs survive and EXPECT_EQ compares against plain std::string
// values.
std::string Text(const CString& str)
{
    return std::string(str.GetString(), str.GetLength());
}

// The file Restore is expected to write while this private temporary folder is in place.
std::string RestoreFile(const backuptest::PrivateTempFolder& temp)
{
    return temp.Path() + "\\bmrbkp.reg";
}
}

TEST(BackupAction, DescriptionsAndTypes)
{
    struct DescriptionCase
    {
        bool bKey;
        HKEY hRoot;
        const char* pszParentPath;
        const char* pszName;
        const char* pszDescription;
    };
    // Leading, trailing and doubled backslashes of the parent path are dropped: "\\SOFTWARE\X\"
    // with "k" gives "HKCU\SOFTWARE\X\k". An empty parent adds no separator, an empty value name
    // leaves two spaces, and HKEY_USERS paths carry no root prefix.
    const DescriptionCase cases[] = {
        {true, HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths",
         "foo.exe", "KEY:HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\foo.exe"},
        {false, HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "Tool",
         "VALUE: Tool (HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run)"},
        {true, HKEY_CURRENT_USER, "\\\\SOFTWARE\\X\\", "k", "KEY:HKCU\\SOFTWARE\\X\\k"},
        {false, HKEY_CURRENT_USER, "\\SOFTWARE\\X\\\\", "v", "VALUE: v (HKCU\\SOFTWARE\\X)"},
        {true, HKEY_CLASSES_ROOT, "", ".xyz", "KEY:HKCR\\.xyz"},
        {false, HKEY_LOCAL_MACHINE, "SOFTWARE\\X", "", "VALUE:  (HKLM\\SOFTWARE\\X)"},
        {true, HKEY_USERS, ".DEFAULT", "k", "KEY:.DEFAULT\\k"},
        {false, HKEY_USERS, ".DEFAULT", "v", "VALUE: v (.DEFAULT)"},
    };
    for (const DescriptionCase& test : cases) {
        std::unique_ptr<CBackupAction> pAction;
        if (test.bKey)
            pAction.reset(new CBackupKeyAction(test.hRoot, test.pszParentPath, test.pszName));
        else
            pAction.reset(new CBackupValueAction(test.hRoot, test.pszParentPath, test.pszName));
        EXPECT_EQ(test.pszDescription, Text(pAction->GetDescription()));
        // Type 0 is a key action, type 1 a value action.
        EXPECT_EQ(test.bKey ? 0 : 1, pAction->GetType());
        // An action built from a path counts as present; a default-built one does not.
        EXPECT_TRUE(pAction->IsPresent());
    }
    EXPECT_EQ(0, CBackupKeyAction().GetType());
    EXPECT_EQ(1, CBackupValueAction().GetType());
    EXPECT_FALSE(CBackupKeyAction().IsPresent());
}

TEST(BackupAction, ExportsTheTrimmedPathAndDeletesOnce)
{
    std::string strKey = UniqueKey("action");
    // K holds a=b and the parent key's default value is "dflt", so both actions have something to
    // export.
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey + "\\K", "a", "b"),
                       Sz(HKEY_CURRENT_USER, strKey, "", "dflt")};
    const std::string strKeyLine = "[HKEY_CURRENT_USER\\" + strKey;

    // The parent path has a backslash at each end; the exported key line uses the trimmed path.
    CBackupKeyAction keyAction(HKEY_CURRENT_USER, ("\\" + strKey + "\\").c_str(), "K");
    // The export is the REGEDIT4 header, a blank line, the key line, its values and a closing
    // blank line, all with CRLF line ends.
    EXPECT_EQ("REGEDIT4\r\n\r\n" + strKeyLine + "\\K]\r\n\"a\"=\"b\"\r\n\r\n",
              Text(keyAction.GetRegText()));
    // The empty value name is the default value and is exported as @.
    CBackupValueAction valueAction(HKEY_CURRENT_USER, (strKey + "\\").c_str(), "");
    EXPECT_EQ("REGEDIT4\r\n\r\n" + strKeyLine + "]\r\n@=\"dflt\"\r\n\r\n",
              Text(valueAction.GetRegText()));

    ASSERT_TRUE(keyAction.Apply());
    ASSERT_TRUE(valueAction.Apply());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, strKey + "\\K"));
    EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, strKey, ""));
    // After a successful Apply the data is gone, so the action no longer counts as present.
    EXPECT_FALSE(keyAction.IsPresent());

    // Made anew, the data is no longer the action's: a second Apply leaves it alone.
    fixture.Add(Sz(HKEY_CURRENT_USER, strKey + "\\K", "new", "x"));
    fixture.Add(Sz(HKEY_CURRENT_USER, strKey, "", "new"));
    EXPECT_FALSE(keyAction.Apply());
    EXPECT_FALSE(valueAction.Apply());
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey + "\\K", "new"));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey, ""));
}

TEST(BackupAction, RestoresOnlyWhatWasRemovedAndOnlyOnce)
{
    backuptest::PrivateTempFolder temp;
    std::string strKey = UniqueKey("action");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey, "v", "data")};

    CBackupValueAction action(HKEY_CURRENT_USER, strKey.c_str(), "v");
    // Before any Apply the data is still in place, so Restore refuses and writes no file.
    EXPECT_FALSE(action.Restore());
    EXPECT_FALSE(FileExists(RestoreFile(temp)));

    ASSERT_TRUE(action.Apply());
    // The import has ended by the time Restore returns.
    ASSERT_TRUE(action.Restore());
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey, "v"));
    // The restore file holds exactly the exported text, nothing more.
    EXPECT_EQ(Text(action.GetRegText()), ReadFile(RestoreFile(temp)));
    // A successful restore marks the data present again, which is why a second Restore below
    // fails.
    EXPECT_TRUE(action.IsPresent());

    DeleteFileA(RestoreFile(temp).c_str());
    // Fails because the action is present again, not because the file is gone, and writes no new
    // file.
    EXPECT_FALSE(action.Restore());
    EXPECT_FALSE(FileExists(RestoreFile(temp)));
}

TEST(BackupAction, RestoreThatCannotRunFailsAndStaysRestorable)
{
    std::string strKey = UniqueKey("action");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey, "v", "data")};
    CBackupValueAction action(HKEY_CURRENT_USER, strKey.c_str(), "v");
    ASSERT_TRUE(action.Apply());

    // No temporary folder to write to; no regedit.exe to start.
    const char* const variables[] = {"TMP", "SystemRoot"};
    for (const char* pszVariable : variables) {
        // A fresh private folder each round, so the missing subfolder named below cannot exist.
        backuptest::PrivateTempFolder temp;
        // Keeps the old value so the variable can be put back after the failed restore.
        char szOld[MAX_PATH] = "";
        GetEnvironmentVariableA(pszVariable, szOld, MAX_PATH);
        std::string strMissing = temp.Path() + "\\missing folder";
        SetEnvironmentVariableA(pszVariable, strMissing.c_str());
        EXPECT_FALSE(action.Restore()) << pszVariable;
        SetEnvironmentVariableA(pszVariable, szOld);
        // The failed restore leaves the action not present, so the last Restore of the test is
        // still allowed.
        EXPECT_FALSE(action.IsPresent()) << pszVariable;
        EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, strKey, "v")) << pszVariable;
    }
    backuptest::PrivateTempFolder temp;
    // With both variables back, the action restores the value it kept.
    EXPECT_TRUE(action.Restore());
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey, "v"));
}

TEST(BackupAction, LoadedActionRestoresItsStoredTextOnce)
{
    backuptest::PrivateTempFolder temp;
    std::string strKey = UniqueKey("action");
    RegFixture fixture;
    // Restore creates the key, so the fixture must remove it at the end.
    fixture.RemoveAtEnd(HKEY_CURRENT_USER, strKey);

    // Description and text are set by hand, as a session load would set them; the action is never
    // applied.
    CBackupKeyAction action;
    action.SetDescription(("KEY:HKCU\\" + strKey).c_str());
    action.SetRegText(("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + strKey +
                       "]\r\n\"loaded\"=dword:0000002a\r\n\r\n").c_str());
    // A default-built action has nothing to delete, so Apply fails and the stored text stays as
    // set.
    EXPECT_FALSE(action.Apply());
    ASSERT_TRUE(action.Restore());
    DWORD dwType = 0;
    std::string data;
    ASSERT_TRUE(ReadValue(HKEY_CURRENT_USER, strKey, "loaded", &dwType, &data));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), dwType);
    // dword:0000002a imports as a REG_DWORD whose four bytes are 2a 00 00 00, lowest byte first.
    EXPECT_EQ(std::string("\x2a\0\0\0", 4), data);
    // The data is present after the first restore, so a second one refuses.
    EXPECT_FALSE(action.Restore());
}

TEST(BackupAction, DeletesNothingWithoutAWholeBackup)
{
    std::string strKey = UniqueKey("action");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey + "\\K", "ok", "x"),
                       Sz(HKEY_CURRENT_USER, strKey + "\\K\\Sub", "line\r\nbreak", "x")};

    CBackupKeyAction keyAction(HKEY_CURRENT_USER, strKey.c_str(), "K");
    // The subkey's value name holds a line break that cannot stand on one export line, so K is not
    // backed up whole and Apply deletes nothing: both values stay.
    EXPECT_FALSE(keyAction.Apply());
    EXPECT_TRUE(keyAction.IsPresent());
    EXPECT_EQ(SnapshotTree(HKEY_CURRENT_USER, strKey + "\\K").size(), 2u);
    CBackupValueAction valueAction(HKEY_CURRENT_USER, (strKey + "\\K\\Sub").c_str(),
                                   "line\r\nbreak");
    EXPECT_FALSE(valueAction.Apply());
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey + "\\K\\Sub", "line\r\nbreak"));
    CBackupValueAction missingAction(HKEY_CURRENT_USER, strKey.c_str(), "missing");
    // A missing value has nothing to export, so Apply fails.
    EXPECT_FALSE(missingAction.Apply());
    // A key name with a line break would end its key line early.
    fixture.Add(Key(HKEY_CURRENT_USER, strKey + "\\L\\line\r\nkey"));
    CBackupKeyAction lineKeyAction(HKEY_CURRENT_USER, strKey.c_str(), "L");
    EXPECT_FALSE(lineKeyAction.Apply());
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, strKey + "\\L\\line\r\nkey"));
    CBackupKeyAction missingKeyAction(HKEY_CURRENT_USER, strKey.c_str(), "Missing");
    EXPECT_FALSE(missingKeyAction.Apply());
    // A failed Apply on missing data leaves the action present, so it cannot be restored.
    EXPECT_TRUE(missingKeyAction.IsPresent());
}

TEST(BackupAction, KeyDeletionStoppedHalfwayStaysRestorable)
{
    backuptest::PrivateTempFolder temp;
    std::string strKey = UniqueKey("action");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey + "\\K", "top", "1"),
                       Sz(HKEY_CURRENT_USER, strKey + "\\K\\A", "gone", "2"),
                       Key(HKEY_CURRENT_USER, strKey + "\\K\\Z")};
    // Z cannot be deleted, so deleting K stops partway.
    backuptest::DeniedKey denied(HKEY_CURRENT_USER, strKey + "\\K\\Z");

    CBackupKeyAction action(HKEY_CURRENT_USER, strKey.c_str(), "K");
    // Apply reports failure although A below K has already been deleted.
    EXPECT_FALSE(action.Apply());
    ASSERT_FALSE(KeyExists(HKEY_CURRENT_USER, strKey + "\\K\\A"));
    // With part of K gone the action counts as not present, so Restore may bring the exported text
    // back.
    EXPECT_FALSE(action.IsPresent());
    ASSERT_TRUE(action.Restore());
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey + "\\K\\A", "gone"));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey + "\\K", "top"));
}

TEST(BackupAction, DestroyedActionLeavesExactlyItsEntry)
{
    // Outside a session there is no list to touch.
    delete new CBackupValueAction();

    CBackupSession session("actions.bkp");
    CBackupAction* pFirst = new CBackupKeyAction();
    CBackupAction* pSecond = new CBackupValueAction();
    CBackupAction* pThird = new CBackupKeyAction();
    session.AddAction(pFirst);
    session.AddAction(pSecond);
    session.AddAction(pThird);
    delete pSecond;
    CBackupActionList expected{pFirst, pThird};
    // Deleting an action removes just its own entry; the others keep their order.
    EXPECT_EQ(expected, session.GetActions());
    EXPECT_EQ(2u, session.GetActionCount());
}

TEST(BackupAction, RestoreThatDoesNotBringTheDataBackFailsAndStaysRestorable)
{
    struct ImportCase
    {
        const char* pszCase;
        std::string strLocked;  // below the action's key K: a key that the import cannot change
        DWORD dwAllowed;        // what everybody may do there: nothing at all, or only read;
                                // or kVolatile
        std::string strBlocks;  // K's text after the header and K's own key line
    };
    // A marker outside the access masks used here; it picks the branch that makes K volatile.
    const DWORD kVolatile = 0xffffffff;
    std::string strKey = UniqueKey("action");
    const std::string strK = strKey + "\\K";
    const std::string strLine = "[HKEY_CURRENT_USER\\" + strK;
    // Each text is one the import cannot fully carry out: a locked key blocks a value or subkey,
    // or a read-only K keeps d as a DWORD, s as "old", or stays without m.
    const ImportCase cases[] = {
        {"value of a key that nobody may open", "", 0, "]\r\n\"n\"=\"x\"\r\n\r\n"},
        {"key below one that nobody may open", "\\P", 0,
         "]\r\n\r\n" + strLine + "\\P\\New]\r\n\"v\"=dword:00000001\r\n\r\n"},
        {"second block of two", "\\Q", 0,
         "]\r\n\"w\"=hex:01,02\r\n\r\n" + strLine + "\\Q]\r\n@=\"y\"\r\n\r\n"},
        // The key may be read but not written: what stays there is not what the text holds.
        {"value that stays of another type", "", KEY_READ, "]\r\n\"d\"=\"1\"\r\n\r\n"},
        {"value that stays with other data", "", KEY_READ, "]\r\n\"s\"=\"new\"\r\n\r\n"},
        {"one value missing", "", KEY_READ, "]\r\n\"m\"=\"x\"\r\n\"s\"=\"old\"\r\n\r\n"},
        // K is volatile, and the import's keys are not: it can make no key below K.
        {"subkey missing", "", kVolatile,
         "]\r\n\"s\"=\"old\"\r\n\r\n" + strLine + "\\Sub]\r\n\"a\"=\"b\"\r\n\r\n"},
    };
    for (const ImportCase& test : cases) {
        SCOPED_TRACE(test.pszCase);
        backuptest::PrivateTempFolder temp;
        // Every round starts K with d as DWORD 1, s as "old" and the empty subkeys P and Q.
        RegFixture fixture{Dword(HKEY_CURRENT_USER, strK, "d", 1), Sz(HKEY_CURRENT_USER, strK, "s", "old"),
                           Key(HKEY_CURRENT_USER, strK + "\\P"), Key(HKEY_CURRENT_USER, strK + "\\Q")};
        CBackupKeyAction action;
        action.SetDescription(("KEY:HKCU\\" + strK).c_str());
        // The action's text is the header, K's key line and the case's blocks.
        action.SetRegText(("REGEDIT4\r\n\r\n" + strLine + test.strBlocks).c_str());
        if (test.dwAllowed == kVolatile) {
            DeleteKeyTree(HKEY_CURRENT_USER, strK);
            HKEY hKey = NULL;
            ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, strK.c_str(), 0, NULL,
                                                     REG_OPTION_VOLATILE, KEY_ALL_ACCESS, NULL,
                                                     &hKey, NULL));
            // Four bytes: "old" and its terminating NUL.
            RegSetValueExA(hKey, "s", 0, REG_SZ, reinterpret_cast<const BYTE*>("old"), 4);
            RegCloseKey(hKey);
            // The import cannot create the non-volatile Sub below a volatile K, so the data does
            // not come back and Restore fails.
            EXPECT_FALSE(action.Restore());
            EXPECT_FALSE(action.IsPresent());
            EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strK, "s"));
            // K is deleted so the retry below imports into a key it can create anew.
            DeleteKeyTree(HKEY_CURRENT_USER, strK);
        } else {
            // The lock lasts only until the end of this block, so it is gone before the retry.
            backuptest::DeniedKey locked(HKEY_CURRENT_USER, strK + test.strLocked, test.dwAllowed);
            EXPECT_FALSE(action.Restore());
            EXPECT_FALSE(action.IsPresent());
        }
        // With nothing blocking the import, the same action now restores, showing the failure left
        // it restorable.
        EXPECT_TRUE(action.Restore());
        EXPECT_TRUE(action.IsPresent());
    }

    // Text in no form of the exporter cannot be checked, so it does not count as restored.
    backuptest::PrivateTempFolder temp;
    RegFixture fixture{Key(HKEY_CURRENT_USER, strK)};
    CBackupKeyAction action;
    action.SetDescription(("KEY:HKCU\\" + strK).c_str());
    action.SetRegText(("REGEDIT4\r\n\r\n" + strLine + "]\r\n\"v\"=dword:1\r\n\r\n").c_str());
    // "dword:1" is not the exporter's eight-digit form, so Restore refuses although K exists.
    EXPECT_FALSE(action.Restore());
}

// Session files edited by hand or damaged on the way: a record whose text names nothing, or
// other data than its description, restores nothing and stays restorable.
TEST(BackupAction, DamagedRecordsOfASessionFileRestoreNothing)
{
    backuptest::PrivateTempFolder temp;
    FileFixture folder("sessions");
    std::string strKey = UniqueKey("action");
    RegFixture fixture;
    fixture.RemoveAtEnd(HKEY_CURRENT_USER, strKey);
    const std::string strOwnKey = "KEY:HKCU\\" + strKey + "\\Own";
    const std::string strOwnValue = "VALUE: v (HKCU\\" + strKey + "\\Own)";
    const std::string strOwnText =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + strKey + "\\Own]\r\n\"v\"=\"x\"\r\n\r\n";
    const std::string strOtherText =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + strKey + "\\Other]\r\n\"v\"=\"x\"\r\n\r\n";
    struct Record
    {
        const char* pszCase;
        int nType;
        std::string strDescription;
        std::string strText;
    };
    // Each record's text either names nothing, names another key, or holds more than its
    // description covers.
    const Record damaged[] = {
        {"empty text", 0, strOwnKey, ""},
        {"the header alone", 0, strOwnKey, "REGEDIT4\r\n\r\n"},
        {"key of the description, text of another key", 0, strOwnKey, strOtherText},
        {"key of the description, then a block of a key outside it", 0, strOwnKey,
         strOwnText + strOtherText.substr(std::strlen("REGEDIT4\r\n\r\n"))},
        {"value of the description, text of another key's value", 1, strOwnValue, strOtherText},
        {"value of the description with a second value", 1, strOwnValue,
         strOwnText.substr(0, strOwnText.size() - 2) + "\"w\"=\"y\"\r\n\r\n"},
    };
    {
        CBackupSession session("damaged.bkp");
        for (const Record& record : damaged) {
            // The cast gives both branches of the conditional the common base type.
            CBackupAction* pAction = record.nType == 0 ? static_cast<CBackupAction*>(new CBackupKeyAction())
                                                       : new CBackupValueAction();
            pAction->SetDescription(CString(record.strDescription.data(), static_cast<int>(record.strDescription.size())));
            pAction->SetRegText(CString(record.strText.data(), static_cast<int>(record.strText.size())));
            session.AddAction(pAction);
        }
        // A sound record comes last, showing the load went on past the damaged ones and that
        // restoring is not refused wholesale.
        CBackupKeyAction* pSound = new CBackupKeyAction();
        pSound->SetDescription(strOwnKey.c_str());
        pSound->SetRegText(strOwnText.c_str());
        session.AddAction(pSound);
        // The block ends the saving session before a second session loads the same file.
        ASSERT_TRUE(session.Save(folder.Root().c_str()));
    }

    CBackupSession loaded("damaged.bkp");
    ASSERT_TRUE(loaded.Load(folder.Root().c_str()));
    // Six damaged records and the sound one: all seven come back, in saved order.
    ASSERT_EQ(std::size(damaged) + 1, loaded.GetActionCount());
    CBackupActionList::iterator itAction = loaded.GetActions().begin();
    for (const Record& record : damaged) {
        SCOPED_TRACE(record.pszCase);
        CBackupAction* pAction = *itAction++;
        EXPECT_FALSE(pAction->Restore());
        EXPECT_FALSE(pAction->IsPresent());
        // No damaged record may create either key, not even the one its description names.
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, strKey + "\\Other"));
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, strKey + "\\Own"));
    }
    // The sound record restores, creating the own key with its value.
    EXPECT_TRUE((*itAction)->Restore());
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey + "\\Own", "v"));
}

// Another process of the user may plant something at the restore file's name: the restore writes
// only a plain file at that very place, and otherwise fails and stays restorable.
TEST(BackupAction, RestoreFileIsWrittenOnlyWhereItReallyIs)
{
    enum Plant
    {
        LinkToCanary,
        DanglingLink,
        SecondNameOfCanary,
        ReadOnlyFile,
        OlderPlainFile,
        OlderFileInALinkedFolder,
        NoFileInALinkedFolder,
    };
    struct PlantCase
    {
        const char* pszCase;
        Plant plant;
        bool bRestores;
    };
    const PlantCase cases[] = {
        {"file link to a file elsewhere", LinkToCanary, false},
        {"file link to a missing file elsewhere", DanglingLink, false},
        {"second name of a file elsewhere", SecondNameOfCanary, false},
        {"read-only file", ReadOnlyFile, false},
        {"older plain file, longer than the text", OlderPlainFile, true},
        {"older file in a temporary folder reached through a link", OlderFileInALinkedFolder, true},
        {"no file yet in a temporary folder reached through a link", NoFileInALinkedFolder, true},
    };
    const std::string strCanaryText = "canary: not to be written by a restore\r\n";
    std::string strKey = UniqueKey("action");
    for (const PlantCase& test : cases) {
        SCOPED_TRACE(test.pszCase);
        // Each round gets a fresh canary file and temporary folder, so no plant carries over.
        FileFixture elsewhere("canary");
        const std::string strCanary = elsewhere.File("canary.txt", strCanaryText);
        const std::string strMissing = elsewhere.Path("missing.txt");
        backuptest::PrivateTempFolder temp;
        RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey, "v", "data")};
        CBackupValueAction action(HKEY_CURRENT_USER, strKey.c_str(), "v");
        // Apply removes the value, so Restore has something to bring back.
        ASSERT_TRUE(action.Apply());

        std::string strTemp = temp.Path();
        std::string strLinkedFolder;
        if (test.plant == OlderFileInALinkedFolder || test.plant == NoFileInALinkedFolder) {
            strLinkedFolder = elsewhere.Path("temp link");
            // The lambda tells when the link made on the host is visible from here.
            ASSERT_TRUE(backuptest::RunOnHost("/bin/ln -s \"" + backuptest::UnixPath(strTemp) +
                                                  "\" \"" +
                                                  backuptest::UnixPath(strLinkedFolder) + "\"",
                                              [&] { return FileExists(strLinkedFolder); }));
            strTemp = strLinkedFolder;
        }
        // Both TMP and TEMP point to the same folder, whichever of them Restore reads.
        EnvFixture tmp("TMP", strTemp);
        EnvFixture tempVariable("TEMP", strTemp);
        const std::string strFile = strTemp + "\\bmrbkp.reg";
        // 1000 bytes, longer than the export, so a restore that failed to shorten the file would
        // leave its tail, which the check after the restore would catch.
        const std::string strOlder(1000, 'o');
        switch (test.plant) {
        case LinkToCanary:
            // Reading the canary's text through the new name shows the link is in place.
            ASSERT_TRUE(backuptest::RunOnHost(
                "/bin/ln -s \"" + backuptest::UnixPath(strCanary) + "\" \"" +
                    backuptest::UnixPath(strFile) + "\"",
                [&] { return ReadFile(strFile) == strCanaryText; }));
            break;
        case DanglingLink:
            // Made while its target is there, so that the link is seen to exist.
            ASSERT_TRUE(WriteFile(strMissing, strCanaryText));
            ASSERT_TRUE(backuptest::RunOnHost(
                "/bin/ln -s \"" + backuptest::UnixPath(strMissing) + "\" \"" +
                    backuptest::UnixPath(strFile) + "\"",
                [&] { return ReadFile(strFile) == strCanaryText; }));
            ASSERT_TRUE(DeleteFileA(strMissing.c_str()));
            break;
        case SecondNameOfCanary:
            // A second name of the canary: writing through it would change the canary.
            ASSERT_TRUE(CreateHardLinkA(strFile.c_str(), strCanary.c_str(), NULL));
            break;
        case ReadOnlyFile:
            ASSERT_TRUE(WriteFile(strFile, strOlder));
            // A file Restore may not write, which must stay as it was.
            ASSERT_TRUE(SetFileAttributesA(strFile.c_str(), FILE_ATTRIBUTE_READONLY));
            break;
        case OlderPlainFile:
        case OlderFileInALinkedFolder:
            ASSERT_TRUE(WriteFile(strFile, strOlder));
            break;
        case NoFileInALinkedFolder:
            break;
        }

        // Each plant is judged by Restore's result, the value's return and IsPresent together.
        EXPECT_EQ(test.bRestores, action.Restore() != FALSE);
        // In no case may the canary's text change.
        EXPECT_EQ(strCanaryText, ReadFile(strCanary));
        // The dangling link's target must not be created by following the link.
        EXPECT_FALSE(FileExists(strMissing));
        EXPECT_EQ(test.bRestores, ValueExists(HKEY_CURRENT_USER, strKey, "v"));
        EXPECT_EQ(test.bRestores, action.IsPresent() != FALSE);
        if (test.bRestores) {
            EXPECT_EQ(Text(action.GetRegText()), ReadFile(strFile));
        } else if (test.plant == ReadOnlyFile) {
            // The read-only file keeps its older content.
            EXPECT_EQ(strOlder, ReadFile(strFile));
        }

        // Once the name is free, the restore works again.
        switch (test.plant) {
        case LinkToCanary:
            ASSERT_TRUE(backuptest::RunOnHost("/bin/rm -f \"" + backuptest::UnixPath(strFile) + "\"",
                                              [&] { return !FileExists(strFile); }));
            break;
        case DanglingLink:
            // With its target back, the link's removal is seen.
            ASSERT_TRUE(WriteFile(strMissing, strCanaryText));
            ASSERT_TRUE(backuptest::RunOnHost("/bin/rm -f \"" + backuptest::UnixPath(strFile) + "\"",
                                              [&] { return !FileExists(strFile); }));
            ASSERT_TRUE(DeleteFileA(strMissing.c_str()));
            break;
        case SecondNameOfCanary:
            ASSERT_TRUE(DeleteFileA(strFile.c_str()));
            break;
        case ReadOnlyFile:
            // The read-only attribute must be cleared first, or DeleteFileA fails.
            SetFileAttributesA(strFile.c_str(), FILE_ATTRIBUTE_NORMAL);
            ASSERT_TRUE(DeleteFileA(strFile.c_str()));
            break;
        case OlderPlainFile:
        case OlderFileInALinkedFolder:
        case NoFileInALinkedFolder:
            break;
        }
        if (!test.bRestores) {
            EXPECT_TRUE(action.Restore());
            EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strKey, "v"));
            EXPECT_EQ(strCanaryText, ReadFile(strCanary));
        }
        if (!strLinkedFolder.empty()) {
            // rm -f on the link removes only the link, not the temporary folder it points to.
            EXPECT_TRUE(backuptest::RunOnHost(
                "/bin/rm -f \"" + backuptest::UnixPath(strLinkedFolder) + "\"",
                [&] { return !FileExists(strLinkedFolder); }));
        }
    }
}

// A temporary folder that names the pipes' place makes the restore's new "file" the client end of
// whatever pipe another process serves at that name: the restore hands it nothing of the text,
// fails and stays restorable.
TEST(BackupAction, RestoreFileThatIsAPipeGetsNothing)
{
    std::string strKey = UniqueKey("action");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey, "v", "data")};
    CBackupValueAction action(HKEY_CURRENT_USER, strKey.c_str(), "v");
    ASSERT_TRUE(action.Apply());
    // TMP and TEMP name the pipe namespace, so the restore file's path becomes
    // \\.\pipe\bmrbkp.reg.
    EnvFixture tmp("TMP", "\\\\.\\pipe");
    EnvFixture tempVariable("TEMP", "\\\\.\\pipe");
    // One pipe instance served at that name, which Restore's open reaches as a client.
    HANDLE hServer = CreateNamedPipeA("\\\\.\\pipe\\bmrbkp.reg", PIPE_ACCESS_DUPLEX,
                                      PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hServer);

    EXPECT_FALSE(action.Restore());
    char szReceived[4096];
    DWORD dwReceived = 0;
    DWORD dwAvailable = 0;
    // A pipe whose client has gone and left nothing fails the look, with nothing received.
    PeekNamedPipe(hServer, szReceived, sizeof(szReceived), &dwReceived, &dwAvailable, NULL);
    // The server saw none of the export text.
    EXPECT_EQ("", std::string(szReceived, dwReceived));
    EXPECT_FALSE(action.IsPresent());
    // The value stays deleted and the action not present, so it remains restorable.
    EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, strKey, "v"));
    CloseHandle(hServer);
}
