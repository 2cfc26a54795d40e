/*
 * Walks a small subtree under HKEY_CURRENT_USER with CRegistryEnumerator. RecordingHandler turns
 * each OnValue and OnKey call into one line with the path shown below the fixture key, so whole
 * call sequences can be compared. Walk sets root, path, depth, flags and an optional scanner, then
 * enumerates. The tests cover the order of reports, how deep the walk goes, the key and value
 * counts and progress paths of a scanner-bound walk, keys that fail to open, over-long names,
 * stopping, and the root's short name in progress texts.
 */
#include "core/registryenumerator.h"

#include "core/registryhandler.h"
#include "scan/registryscanner.h"
#include "regfixture.h"
#include "core/scanobserver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace testsupport;

namespace
{
// Writes every call as one line: "V path|name|type|size" or "K path|subkey".
class RecordingHandler : public CRegistryHandler
{
public:
    // The type is the numeric REG_ constant and the size is in bytes. For value a, REG_SZ "1" with
    // its terminator, the line is "V ~|a|1|2"; the DWORD b gives "V ~|b|4|4".
    void OnValue(HKEY, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override
    {
        calls.push_back("V " + Relative(strKeyPath) + "|" + strValueName.GetString() + "|" +
                        std::to_string(dwType) + "|" + std::to_string(dwSize));
        // Lets a test act in the middle of a walk, for example by stopping the bound scanner.
        if (onValue)
            onValue();
    }
    void OnKey(HKEY, const CString& strKeyPath, const CString& strSubKeyName) override
    {
        calls.push_back("K " + Relative(strKeyPath) + "|" + strSubKeyName.GetString());
    }

    // Paths are shown below the fixture's key, which differs from run to run.
    std::string Relative(const CString& strKeyPath) const
    {
        // Only a path that starts with strBase gets it replaced by "~"; any other path is returned
        // whole.
        std::string strPath = strKeyPath.GetString();
        if (strPath.compare(0, strBase.size(), strBase) == 0)
            strPath = "~" + strPath.substr(strBase.size());
        return strPath;
    }

    // Must hold the walk's start path before Walk runs, or the lines keep the full run-specific
    // path.
    std::string strBase;
    std::vector<std::string> calls;
    std::function<void()> onValue;
};

// Remembers the current path at every progress notification.
class PathObserver : public CScanObserver
{
public:
    explicit PathObserver(CRegistryScanner& scanner) : m_scanner(scanner) {}
    void OnArea(UINT, BOOL) override {}
    // Reads the scanner's current path at the moment of each progress notification.
    void OnProgress() override { paths.push_back(m_scanner.GetCurrentPath().GetString()); }

    std::vector<std::string> paths;

private:
    CRegistryScanner& m_scanner;
};

class RegistryEnumeratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        strKey = UniqueKey("Enumerator");
        handler.strBase = strKey;
        // ~: values a, b; subkeys S1 (value x; subkey S1a with value y) and S2 (empty).
        fixture.Add(Sz(HKEY_CURRENT_USER, strKey, "a", "1"));
        fixture.Add(Dword(HKEY_CURRENT_USER, strKey, "b", 7));
        fixture.Add(Sz(HKEY_CURRENT_USER, strKey + "\\S1", "x", "xyz"));
        fixture.Add(Binary(HKEY_CURRENT_USER, strKey + "\\S1\\S1a", "y", "12345"));
        fixture.Add(Key(HKEY_CURRENT_USER, strKey + "\\S2"));
    }

    // A NULL scanner gives a walk bound to no scanner, which counts nothing and cannot be stopped.
    void Walk(int nDepth, int nMode, CRegistryScanner* pScanner = NULL)
    {
        CRegistryEnumerator enumerator;
        enumerator.SetRoot(HKEY_CURRENT_USER);
        enumerator.SetPath(strKey.c_str());
        enumerator.SetDepth(nDepth);
        enumerator.SetFlags(nMode);
        enumerator.SetScanner(pScanner);
        enumerator.Enumerate(&handler);
    }

    std::string strKey;
    RegFixture fixture;
    RecordingHandler handler;
};

struct WalkCase
{
    int nDepth;
    int nMode;
    std::vector<std::string> calls;
};

// Depth 0 reports only the start key's entries and depth 1 adds one level. Both negative depths
// reach the deepest key here. For each key, its values and then its subkeys are reported before
// any subkey is entered, so S1's x comes after K ~|S2. Flags of 0 report nothing.
TEST_F(RegistryEnumeratorTest, ReportsValuesBeforeKeysAndDescendsAsDeepAsAsked)
{
    const WalkCase cases[] = {
        {0, ENUM_KEYS, {"K ~|S1", "K ~|S2"}},
        {0, ENUM_VALUES, {"V ~|a|1|2", "V ~|b|4|4"}},
        {0, ENUM_KEYS | ENUM_VALUES, {"V ~|a|1|2", "V ~|b|4|4", "K ~|S1", "K ~|S2"}},
        {1, ENUM_VALUES, {"V ~|a|1|2", "V ~|b|4|4", "V ~\\S1|x|1|4"}},
        {-1, ENUM_VALUES, {"V ~|a|1|2", "V ~|b|4|4", "V ~\\S1|x|1|4", "V ~\\S1\\S1a|y|3|5"}},
        {-5, ENUM_KEYS, {"K ~|S1", "K ~|S2", "K ~\\S1|S1a"}},
        {-1, ENUM_KEYS | ENUM_VALUES,
         {"V ~|a|1|2", "V ~|b|4|4", "K ~|S1", "K ~|S2", "V ~\\S1|x|1|4", "K ~\\S1|S1a",
          "V ~\\S1\\S1a|y|3|5"}},
        {-1, 0, {}},
    };
    for (const WalkCase& c : cases) {
        handler.calls.clear();
        Walk(c.nDepth, c.nMode);
        EXPECT_EQ(handler.calls, c.calls) << "depth " << c.nDepth << " mode " << c.nMode;
    }
}

TEST_F(RegistryEnumeratorTest, BoundWalkCountsKeysWhenOpenedAndWhenReported)
{
    CRegistryScanner scanner;
    PathObserver observer(scanner);
    scanner.SetObserver(&observer);

    Walk(-1, ENUM_VALUES, &scanner);
    // The four keys are ~, S1, S1a and S2.
    EXPECT_EQ(scanner.GetKeyCount(), 4);  // each key of the subtree once, when it is opened
    EXPECT_EQ(scanner.GetValueCount(), 4);

    CRegistryScanner scannerBoth;
    Walk(-1, ENUM_KEYS | ENUM_VALUES, &scannerBoth);
    EXPECT_EQ(scannerBoth.GetKeyCount(), 4 + 3);  // and the three subkeys once more as reported
    EXPECT_EQ(scannerBoth.GetValueCount(), 4);

    // The current path is the key's text; a value leaves its name out of it.
    std::string strKeyText = "HKCU\\" + strKey;
    // There is one notification per opened key and one per value, in walk order: ~, a, b, S1, x,
    // S1a, y, S2. So S1's subtree is finished before S2 is opened.
    ASSERT_EQ(observer.paths.size(), 8u);
    EXPECT_EQ(observer.paths[0], strKeyText);
    EXPECT_EQ(observer.paths[1], strKeyText);  // value a
    EXPECT_EQ(observer.paths[3], strKeyText + "\\S1");
    EXPECT_EQ(observer.paths[4], strKeyText + "\\S1");  // value x
    EXPECT_EQ(observer.paths[5], strKeyText + "\\S1\\S1a");
}

TEST_F(RegistryEnumeratorTest, StartKeyThatDoesNotOpenReportsNothing)
{
    CRegistryScanner scanner;
    strKey += "\\Missing";
    // The missing start key fails to open, so nothing is reported and nothing is counted.
    Walk(-1, ENUM_KEYS | ENUM_VALUES, &scanner);
    EXPECT_TRUE(handler.calls.empty());
    EXPECT_EQ(scanner.GetKeyCount(), 0);
    EXPECT_EQ(scanner.GetValueCount(), 0);
}

TEST_F(RegistryEnumeratorTest, KeyThatDoesNotOpenIsSkippedAndItsSiblingsWalked)
{
    // The ANSI open fails for a path over 260 characters: the first subkey (in name order)
    // cannot be opened, its sibling can.
    std::string strLong(250, 'a');
    // A subkey name of 250 characters sorts before "b". It is still reported as a subkey of S0,
    // but its value "hidden" never is.
    fixture.Add(Sz(HKEY_CURRENT_USER, strKey + "\\S0\\" + strLong, "hidden", "h"));
    fixture.Add(Sz(HKEY_CURRENT_USER, strKey + "\\S0\\b", "seen", "s"));
    strKey += "\\S0";
    handler.strBase = strKey;
    Walk(-1, ENUM_KEYS | ENUM_VALUES);
    EXPECT_EQ(handler.calls,
              (std::vector<std::string>{"K ~|" + strLong, "K ~|b", "V ~\\b|seen|1|2"}));
}

TEST_F(RegistryEnumeratorTest, NamesOf1024CharactersOrMoreArePassedOver)
{
    std::string strKeyLong = strKey + "\\Long";
    // Values come back in name order: "a", 1023 times "b", 1024 times "c", "d", 5000 times "e",
    // "f". The names that do not fit the walk's buffer are left out; the entries after them are
    // still reported.
    fixture.Add(Sz(HKEY_CURRENT_USER, strKeyLong, "a", ""));
    fixture.Add(Sz(HKEY_CURRENT_USER, strKeyLong, std::string(1023, 'b'), ""));
    fixture.Add(Sz(HKEY_CURRENT_USER, strKeyLong, std::string(1024, 'c'), ""));
    fixture.Add(Sz(HKEY_CURRENT_USER, strKeyLong, "d", ""));
    fixture.Add(Sz(HKEY_CURRENT_USER, strKeyLong, std::string(5000, 'e'), ""));
    fixture.Add(Sz(HKEY_CURRENT_USER, strKeyLong, "f", ""));
    fixture.Add(Key(HKEY_CURRENT_USER, strKeyLong + "\\sub"));
    strKey = strKeyLong;
    handler.strBase = strKey;
    CRegistryScanner scanner;
    // At depth 0, "sub" is reported but not entered. Of the long names, 1023 characters is
    // reported, while 1024 and 5000 are dropped.
    Walk(0, ENUM_KEYS | ENUM_VALUES, &scanner);
    EXPECT_EQ(handler.calls,
              (std::vector<std::string>{"V ~|a|1|1", "V ~|" + std::string(1023, 'b') + "|1|1",
                                        "V ~|d|1|1", "V ~|f|1|1", "K ~|sub"}));
    EXPECT_EQ(scanner.GetValueCount(), 4);  // nor are they counted
}

TEST_F(RegistryEnumeratorTest, StopInsideTheValueLoopEndsTheWholeWalk)
{
    CRegistryScanner scanner;
    handler.onValue = [&scanner] { scanner.Stop(); };
    Walk(-1, ENUM_KEYS | ENUM_VALUES, &scanner);
    // The stop in the first OnValue ends the walk: the only counted key is the start key and the
    // only counted value is a.
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"V ~|a|1|2"}));
    EXPECT_EQ(scanner.GetKeyCount(), 1);
    EXPECT_EQ(scanner.GetValueCount(), 1);
}

TEST_F(RegistryEnumeratorTest, OnlyBoundWalksHeedAStoppedScan)
{
    CRegistryScanner scanner;
    scanner.Stop();
    Walk(-1, ENUM_KEYS | ENUM_VALUES, &scanner);
    EXPECT_TRUE(handler.calls.empty());

    // The unbound walk ignores the stopped scanner and reports all seven entries. It leaves the
    // scanner's stop flag and its key count untouched.
    Walk(-1, ENUM_KEYS | ENUM_VALUES);
    EXPECT_EQ(handler.calls.size(), 7u);
    EXPECT_TRUE(scanner.IsStopRequested());
    EXPECT_EQ(scanner.GetKeyCount(), 0);
}

TEST(RegistryEnumeratorRootTest, ProgressTextsStartWithTheRootsShortName)
{
    struct RootCase
    {
        HKEY hRoot;
        const char* pszPath;
        const char* pszRootName;
        std::string strKeyText;
    };
    // HKEY_USERS has no short name here, so its progress text starts with the backslash.
    const RootCase cases[] = {
        {HKEY_CLASSES_ROOT, "", "HKCR", "HKCR\\"},
        {HKEY_LOCAL_MACHINE, "Software", "HKLM", "HKLM\\Software"},
        {HKEY_CURRENT_USER, "Software", "HKCU", "HKCU\\Software"},
        {HKEY_USERS, ".DEFAULT", "", "\\.DEFAULT"},
    };
    for (const RootCase& c : cases) {
        CRegistryScanner scanner;
        PathObserver observer(scanner);
        scanner.SetObserver(&observer);
        CRegistryEnumerator enumerator;
        enumerator.SetRoot(c.hRoot);
        enumerator.SetPath(c.pszPath);
        enumerator.SetDepth(0);
        enumerator.SetFlags(ENUM_KEYS);
        enumerator.SetScanner(&scanner);
        EXPECT_EQ(enumerator.GetRootName(), c.pszRootName);

        RecordingHandler handler;
        enumerator.Enumerate(&handler);
        // The first notification is the opening of the start key and the next is the report of its
        // first subkey.
        ASSERT_GE(observer.paths.size(), 2u) << c.strKeyText;
        ASSERT_FALSE(handler.calls.empty());
        EXPECT_EQ(observer.paths[0], c.strKeyText);
        // Takes the subkey name from the text after "|" in the handler's "K path|name" line.
        std::string strFirstSubKey = handler.calls[0].substr(handler.calls[0].find('|') + 1);
        EXPECT_EQ(observer.paths[1], c.strKeyText + "\\" + strFirstSubKey);
    }
}
}
