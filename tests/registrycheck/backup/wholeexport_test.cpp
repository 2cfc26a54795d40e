// A backup holds exactly what its deletion removes, or the export fails and nothing is deleted:
// text that the ANSI calls cannot carry, a start key that does not open, registry links, key paths
// that regedit cannot open again.
#include "backup/backupkeyaction.h"
#include "backup/backupvalueaction.h"
#include "backup/regexport.h"

#include "backuptest.h"
#include "regfixture.h"
#include "widereg.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testsupport;

namespace
{
const HKEY HKCU = HKEY_CURRENT_USER;

struct WideCase
{
    const char* pszCase;
    std::string strKey;     // below K: where the entry goes
    bool bValue;            // a value, or a subkey
    std::wstring strName;
    std::string data;       // REG_SZ bytes of a value
    const char* pszAnsiName;  // the name that the ANSI calls give the value; NULL for a subkey
    BOOL bValueExport;      // what an export of that value by that name gives
};

std::string Text(const CString& str)
{
    return std::string(str.GetString(), str.GetLength());
}

// Through the index, which also finds a name with a NUL inside.
bool HasWideValue(const std::string& strKey, const std::wstring& strName)
{
    std::vector<std::wstring> names = WideValueNames(HKCU, strKey);
    return std::find(names.begin(), names.end(), strName) != names.end();
}
}

TEST(WholeExport, TextThatTheAnsiCallsCannotCarryFailsTheExportAndDeletesNothing)
{
    const WideCase cases[] = {
        {"value name outside the code page", "", true, L"\u65e5\u672c", WideBytes(L"x"), "??",
         FALSE},
        {"text outside the code page", "", true, L"DisplayName",
         WideBytes(L"\u65e5\u672c\u8a9e"), "DisplayName", FALSE},
        {"text deeper down", "\\Sub", true, L"DisplayName", WideBytes(L"\u30a2"), "DisplayName",
         FALSE},
        // Its ANSI name "A" is the other value's name, which exports exactly by name.
        {"look-alike value name", "", true, L"\u0100", WideBytes(L"1"), "A", TRUE},
        {"NUL inside a value name", "", true, std::wstring(L"hid\0den", 7), WideBytes(L"h"),
         "hid", FALSE},
        {"odd length text", "", true, L"odd", std::string("a\0b\0\0", 5), "odd", FALSE},
        {"subkey name outside the code page", "", false, L"\u65e5\u672c", "", NULL, FALSE},
        {"look-alike subkey name", "", false, L"\u0100", "", NULL, FALSE},
    };
    for (const WideCase& test : cases) {
        SCOPED_TRACE(test.pszCase);
        std::string strKey = UniqueKey("wholeexport");
        RegFixture reg{Sz(HKCU, strKey + "\\K", "A", "2"), Key(HKCU, strKey + "\\K\\Sub")};
        WideRegFixture wide;
        if (test.bValue)
            wide.Value(HKCU, strKey + "\\K" + test.strKey, test.strName, REG_SZ, test.data);
        else
            wide.Key(HKCU, strKey + "\\K" + test.strKey, test.strName);

        CString strText = "kept";
        EXPECT_FALSE(ExportRegistry(HKCU, (strKey + "\\K").c_str(), NULL, TRUE, &strText, TRUE));
        CBackupKeyAction keyAction(HKCU, strKey.c_str(), "K");
        EXPECT_FALSE(keyAction.Apply());
        EXPECT_TRUE(keyAction.IsPresent());
        if (test.bValue) {
            std::string strValueKey = strKey + "\\K" + test.strKey;
            EXPECT_TRUE(HasWideValue(strValueKey, test.strName));
            strText = "kept";
            EXPECT_EQ(test.bValueExport, ExportRegistry(HKCU, strValueKey.c_str(),
                                                        test.pszAnsiName, TRUE, &strText, TRUE));
            if (!test.bValueExport) {
                EXPECT_EQ("kept", Text(strText));
                CBackupValueAction valueAction(HKCU, strValueKey.c_str(), test.pszAnsiName);
                EXPECT_FALSE(valueAction.Apply());
                EXPECT_TRUE(HasWideValue(strValueKey, test.strName));
            }
        } else {
            EXPECT_TRUE(WideKeyExists(HKCU, strKey + "\\K" + test.strKey, test.strName));
        }
    }
}

TEST(WholeExport, StartKeyThatDoesNotOpenAppendsNothing)
{
    std::string strKey = UniqueKey("wholeexport");
    RegFixture reg{Sz(HKCU, strKey + "\\K", "v", "x")};
    backuptest::DeniedKey denied(HKCU, strKey + "\\K");
    CString strText = "kept";
    EXPECT_FALSE(ExportRegistry(HKCU, (strKey + "\\K").c_str(), NULL, TRUE, &strText, TRUE));
    EXPECT_FALSE(ExportRegistry(HKCU, (strKey + "\\K").c_str(), NULL, FALSE, &strText, FALSE));
    EXPECT_FALSE(ExportRegistry(HKCU, (strKey + "\\K").c_str(), "v", TRUE, &strText, TRUE));
    EXPECT_EQ("kept", Text(strText));
    CBackupKeyAction action(HKCU, strKey.c_str(), "K");
    EXPECT_FALSE(action.Apply());
}

TEST(WholeExport, BlockWhoseValuesCannotBeWrittenAppendsNothingOfItself)
{
    std::string strKey = UniqueKey("wholeexport");
    RegFixture reg{Sz(HKCU, strKey + "\\K", "v", "x"), Sz(HKCU, strKey + "\\K\\Sub", "a", "b"),
                   Sz(HKCU, strKey + "\\K\\Sub", "line\r\nbreak", "x")};
    CString strText;
    EXPECT_FALSE(ExportRegistry(HKCU, (strKey + "\\K").c_str(), NULL, TRUE, &strText, TRUE));
    const std::string strLine = "[HKEY_CURRENT_USER\\" + strKey + "\\K";
    EXPECT_EQ("REGEDIT4\r\n\r\n" + strLine + "]\r\n\"v\"=\"x\"\r\n\r\n", Text(strText));
}

TEST(WholeExport, TreeHoldingARegistryLinkIsRefusedAndTheTargetKept)
{
    struct LinkCase
    {
        const char* pszCase;
        std::string strLinkParent;  // below the test's key
        std::string strTarget;      // below the test's key
        std::string strDeleted;     // the key that the action deletes, below the test's key
    };
    const LinkCase cases[] = {
        {"link below the key", "K\\Sub", "Target", "K"},
        {"link to its own parent", "K\\Sub", "K\\Sub", "K"},
        {"the key itself is a link", "", "Target", "Link"},
    };
    for (const LinkCase& test : cases) {
        SCOPED_TRACE(test.pszCase);
        std::string strKey = UniqueKey("wholeexport");
        RegFixture reg{Sz(HKCU, strKey + "\\K\\Sub", "s", "1"),
                       Sz(HKCU, strKey + "\\Target", "t", "2")};
        WideRegFixture wide;
        std::string strParent = strKey + (test.strLinkParent.empty() ? "" : "\\") +
                                test.strLinkParent;
        wide.Link(HKCU, strParent, L"Link", HKCU, strKey + "\\" + test.strTarget);
        std::vector<RegSnapshotKey> target = SnapshotTree(HKCU, strKey + "\\Target");

        CString strText = "kept";
        EXPECT_FALSE(ExportRegistry(HKCU, (strKey + "\\" + test.strDeleted).c_str(), NULL, TRUE,
                                    &strText, TRUE));
        CBackupKeyAction action(HKCU, strKey.c_str(), test.strDeleted.c_str());
        EXPECT_FALSE(action.Apply());
        EXPECT_EQ(target, SnapshotTree(HKCU, strKey + "\\Target"));
        EXPECT_TRUE(ValueExists(HKCU, strKey + "\\K\\Sub", "s"));
        EXPECT_TRUE(WideKeyExists(HKCU, strParent, L"Link"));
    }
}

TEST(WholeExport, KeyPathLongerThanTheRegistryOpensFailsTheExport)
{
    // Paths below the root of up to 32767 characters open by path; one more does not.
    std::string strKey = UniqueKey("wholeexport");
    RegFixture reg{Key(HKCU, strKey)};
    std::string strPath = strKey;
    while (strPath.size() + 256 <= 32767)
        strPath += "\\" + std::string(255, 'k');
    std::string strLast = std::string(32767 - strPath.size() - 1, 'z');
    reg.Add(Key(HKCU, strPath + "\\" + strLast));

    CString strText;
    EXPECT_TRUE(ExportRegistry(HKCU, strKey.c_str(), NULL, TRUE, &strText, TRUE));
    EXPECT_NE(std::string::npos, Text(strText).find("\\" + strLast + "]\r\n"));

    reg.Add(Key(HKCU, strPath + "\\" + strLast + "y"));
    strText.Empty();
    EXPECT_FALSE(ExportRegistry(HKCU, strKey.c_str(), NULL, TRUE, &strText, TRUE));
    CBackupKeyAction action(HKCU, "", strKey.c_str());
    EXPECT_FALSE(action.Apply());
    EXPECT_TRUE(KeyExists(HKCU, strKey));
}
