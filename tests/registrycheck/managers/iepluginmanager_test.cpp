/*
 * Tests the Internet Explorer plug-in manager against keys that a RegFixture writes for the length
 * of a test. It checks which helper objects, extensions and toolbars Refresh lists and with what
 * name and file. It checks how Unregister starts regsvr32.exe and quotes the file, and how Remove
 * deletes one key or value and leaves a backup action that restores it. Each listing is compared
 * through Added against one taken before the fixture, so plug-ins already on the machine do not
 * matter, and the fixture's CLSIDs share one made-up prefix.
 */
#include "managers/iepluginmanager.h"

#include "managerfixture.h"
#include "regfixture.h"
#include "widevalues.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <tuple>

using namespace managertest;
using testsupport::Binary;
using testsupport::Dword;
using testsupport::ExpandSz;
using testsupport::Key;
using testsupport::RegFixture;
using testsupport::SnapshotTree;
using testsupport::Sz;

namespace
{
// kind, key, name, file
using Plugin = std::tuple<int, std::string, std::string, std::string>;

// Refreshes, then flattens the list into comparable tuples; the kind numbers follow the manager,
// so helper objects are 0, toolbars 1 and extensions 2.
std::vector<Plugin> Listed(CIEPluginManager& manager)
{
    EXPECT_TRUE(manager.Refresh());
    std::vector<Plugin> plugins;
    for (const CIEPluginEntry& entry : manager.GetEntries())
        plugins.emplace_back(entry.GetKind(), Str(entry.GetKey()), Str(entry.GetName()),
                             Str(entry.GetFile()));
    return plugins;
}

// Builds a CLSID with the tests' own prefix from its last twelve digits, e.g. "0000000000B1" gives
// {C1EA0000-0000-0000-0000-0000000000B1}.
std::string Clsid(const char* pszLast)
{
    return std::string("{C1EA0000-0000-0000-0000-") + pszLast + "}";
}

std::string ClassKey(const std::string& strClsid)
{
    return "CLSID\\" + strClsid;
}

std::string ServerKey(const std::string& strClsid)
{
    return ClassKey(strClsid) + "\\InprocServer32";
}

std::string Under(const char* pszKey, const std::string& strName)
{
    return std::string(pszKey) + "\\" + strName;
}

// A key whose name has a character outside the ANSI code page: the ANSI enumeration reports it
// with a '?' in its place, under which name it does not open.
class UnopenableKey
{
public:
    // Creates the key under HKEY_LOCAL_MACHINE through the wide call, which is the only way to
    // give it a name the ANSI calls cannot carry.
    explicit UnopenableKey(const std::wstring& strKey) : m_strKey(strKey)
    {
        HKEY hKey = NULL;
        EXPECT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExW(HKEY_LOCAL_MACHINE, m_strKey.c_str(), 0, NULL, 0,
                                  KEY_ALL_ACCESS, NULL, &hKey, NULL));
        RegCloseKey(hKey);
    }
    // Deleted by the wide name it was made with, since the '?' name the manager sees opens
    // nothing.
    ~UnopenableKey() { RegDeleteKeyW(HKEY_LOCAL_MACHINE, m_strKey.c_str()); }

private:
    std::wstring m_strKey;
};

// Widens byte by byte, which keeps the text only for ASCII; the tests pass it only CLSIDs and
// plain names.
std::wstring Wide(const std::string& strText)
{
    return std::wstring(strText.begin(), strText.end());
}

const std::string kTooLong(260, 'L');  // needs 261 bytes with its NUL
const std::string kLongest(259, 'F');  // fills the 260 bytes exactly
}

TEST(IEPluginManager, RefreshListsHelperObjectsThenExtensionsThenToolbars)
{
    CIEPluginManager manager;
    // Taken before the fixture exists, so whatever the machine already lists drops out in Added.
    std::vector<Plugin> before = Listed(manager);

    const std::string strBhoOne = Clsid("0000000000B1");
    const std::string strBhoUnregistered = Clsid("0000000000B2");
    const std::string strBhoExpand = Clsid("0000000000B3");
    const std::string strBhoLong = Clsid("0000000000B4");
    const std::string strExtClass = Clsid("0000000000C1");
    const std::string strToolbarNoServer = Clsid("0000000000D1");
    const std::string strToolbarUnregistered = Clsid("0000000000D2");
    const std::string strToolbarOne = Clsid("0000000000D3");
    // Each plug-in is built to take one branch of the listing: a missing server key, a missing
    // class key, texts too long for a 260-byte buffer, and REG_EXPAND_SZ data.
    RegFixture fixture{
        // Classes the plug-ins name.
        Sz(HKEY_CLASSES_ROOT, ClassKey(strBhoOne), "", "Helper One"),
        Sz(HKEY_CLASSES_ROOT, ServerKey(strBhoOne), "", "C:\\Plugins\\helper one.dll"),
        Sz(HKEY_CLASSES_ROOT, ClassKey(strBhoExpand), "", kTooLong),
        ExpandSz(HKEY_CLASSES_ROOT, ServerKey(strBhoExpand), "", "%ProgramFiles%\\helper.dll"),
        Sz(HKEY_CLASSES_ROOT, ClassKey(strBhoLong), "", kLongest),
        Sz(HKEY_CLASSES_ROOT, ServerKey(strBhoLong), "", "C:\\" + kTooLong),
        Sz(HKEY_CLASSES_ROOT, ClassKey(strExtClass), "", "Extension class, never a name"),
        Sz(HKEY_CLASSES_ROOT, ServerKey(strExtClass), "", "C:\\Plugins\\extension.dll"),
        Sz(HKEY_CLASSES_ROOT, ClassKey(strToolbarNoServer), "", "Toolbar Without Server"),
        Sz(HKEY_CLASSES_ROOT, ClassKey(strToolbarOne), "", "Toolbar One"),
        Sz(HKEY_CLASSES_ROOT, ServerKey(strToolbarOne), "", "C:\\Plugins\\toolbar.dll"),
        // Browser helper objects.
        Key(HKEY_LOCAL_MACHINE, Under(kBhoKey, strBhoOne)),
        Key(HKEY_LOCAL_MACHINE, Under(kBhoKey, strBhoUnregistered)),
        Key(HKEY_LOCAL_MACHINE, Under(kBhoKey, strBhoExpand)),
        Key(HKEY_LOCAL_MACHINE, Under(kBhoKey, strBhoLong)),
        // Extensions.
        Sz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt1 Both Texts And Exec"), "ButtonText",
           "Button"),
        Sz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt1 Both Texts And Exec"), "MenuText",
           "Menu"),
        Sz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt1 Both Texts And Exec"), "Exec",
           "C:\\Tools\\run.exe"),
        Sz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt1 Both Texts And Exec"),
           "ClsidExtension", strExtClass),
        Sz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt2 Menu And Class"), "MenuText",
           "Menu Only"),
        Sz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt2 Menu And Class"), "ClsidExtension",
           strExtClass),
        Sz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt3 Unregistered Class"),
           "ClsidExtension", Clsid("0000000000C9")),
        Sz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt4 Too Long"), "ButtonText", kTooLong),
        Sz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt4 Too Long"), "MenuText", "Fallback"),
        Sz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt4 Too Long"), "Exec",
           "C:\\" + kTooLong),
        Sz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt4 Too Long"), "ClsidExtension",
           strExtClass),
        Key(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt5 Empty")),
        ExpandSz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt6 Expand"), "Exec",
                 "%SystemRoot%\\tool.exe"),
        // Toolbars: the value names are the CLSIDs, their data means nothing.
        Binary(HKEY_LOCAL_MACHINE, kToolbarKey, strToolbarNoServer, "\x01\x02"),
        Sz(HKEY_LOCAL_MACHINE, kToolbarKey, strToolbarUnregistered, ""),
        Sz(HKEY_LOCAL_MACHINE, kToolbarKey, strToolbarOne, "ignored"),
    };
    // Declared after the fixture, so it is deleted before the fixture's keys go.
    UnopenableKey unopenable(L"SOFTWARE\\Microsoft\\Internet Explorer\\Extensions\\CwExt7 \x4E2D");

    // Helper objects come first, then extensions, then toolbars. strBhoExpand keeps its file
    // unexpanded but loses its 260-character name, which does not fit; strBhoLong keeps its
    // 259-character name but loses its 263-character file. An extension takes ButtonText before
    // MenuText, and Exec before its class's server file. A text that is too long falls back as if
    // it were missing, as CwExt4 shows. With neither Exec nor a registered class, the file is
    // <Unknown>. A toolbar without a server key lists an empty file.
    std::vector<Plugin> expected = {
        {0, strBhoOne, "Helper One", "C:\\Plugins\\helper one.dll"},
        {0, strBhoUnregistered, "", ""},
        {0, strBhoExpand, "", "%ProgramFiles%\\helper.dll"},
        {0, strBhoLong, kLongest, ""},
        {2, "CwExt1 Both Texts And Exec", "Button", "C:\\Tools\\run.exe"},
        {2, "CwExt2 Menu And Class", "Menu Only", "C:\\Plugins\\extension.dll"},
        {2, "CwExt3 Unregistered Class", "", "<Unknown>"},
        {2, "CwExt4 Too Long", "Fallback", "C:\\Plugins\\extension.dll"},
        {2, "CwExt5 Empty", "", "<Unknown>"},
        {2, "CwExt6 Expand", "", "%SystemRoot%\\tool.exe"},
        {2, "CwExt7 ?", "", "<Unknown>"},
        {1, strToolbarNoServer, "Toolbar Without Server", ""},
        {1, strToolbarUnregistered, "", ""},
        {1, strToolbarOne, "Toolbar One", "C:\\Plugins\\toolbar.dll"},
    };
    // Added keeps the order of the later listing, so this also checks the order of the three
    // kinds.
    EXPECT_EQ(expected, Added(before, Listed(manager)));
}

TEST(IEPluginManager, RefreshWithoutPluginKeysListsNothingOfThem)
{
    // A second refresh empties the list first: the fixture's entries leave with the fixture.
    CIEPluginManager manager;
    std::vector<Plugin> before = Listed(manager);
    {
        // One helper object is enough to see that the fixture's entries reach the list.
        RegFixture fixture{Key(HKEY_LOCAL_MACHINE, Under(kBhoKey, Clsid("0000000000B9")))};
        EXPECT_EQ(before.size() + 1, Listed(manager).size());
    }
    // Equal to the first listing, not merely the same size: the second refresh cleared the old
    // list instead of appending to it.
    EXPECT_EQ(before, Listed(manager));
}

TEST(IEPluginManager, ToolbarNamesTheAnsiCallsCannotCarryWholeAreNotListed)
{
    // Followed by a NUL, the name reads and deletes as the real toolbar's.
    const std::string strToolbar = Clsid("0000000000D4");
    RegFixture fixture{
        Sz(HKEY_CLASSES_ROOT, ClassKey(strToolbar), "", "Toolbar Four"),
        Sz(HKEY_LOCAL_MACHINE, kToolbarKey, strToolbar, ""),
    };
    CIEPluginManager manager;
    std::vector<Plugin> before = Listed(manager);
    testsupport::WideValueFixture wide;
    // The CLSID with a NUL and an x after it; the two-argument wstring keeps both, where the
    // literal alone would stop at the NUL.
    wide.Text(HKEY_LOCAL_MACHINE, kToolbarKey, Wide(strToolbar) + std::wstring(L"\0x", 2), L"");
    // A name with a character outside the ANSI code page, which the ANSI enumeration returns with
    // a '?'.
    wide.Text(HKEY_LOCAL_MACHINE, kToolbarKey, L"{C1EA\u65e5}", L"");
    // before already holds the real toolbar from the fixture, so neither wide name may add a row,
    // not even a second copy of that toolbar.
    EXPECT_EQ(std::vector<Plugin>(), Added(before, Listed(manager)));
}

TEST(IEPluginManager, UnregisterStartsRegsvr32HiddenWithTheQuotedFile)
{
    testsupport::FileFixture files("ie plugins");
    // The DLL has to exist, because regsvr32.exe loads it and calls DllUnregisterServer, which
    // writes the record.
    std::string strPlugin = CopyStandIn(files, "manager_plugin.dll");

    // A server path that is already quoted in the registry, as some installers write it, must
    // still reach regsvr32.exe as one quoted file: quotes never come from the registry into its
    // command line.
    struct Case
    {
        const char* pszLabel;
        std::string strStored;
    };
    const Case cases[] = {
        {"plain path", strPlugin},
        {"quoted path", "\"" + strPlugin + "\""},
    };
    const std::string strClsid = Clsid("0000000000B5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLabel);
        RegFixture fixture{
            Sz(HKEY_CLASSES_ROOT, ServerKey(strClsid), "", c.strStored),
            Key(HKEY_LOCAL_MACHINE, Under(kBhoKey, strClsid)),
        };
        CIEPluginManager manager;
        manager.Refresh();
        // Searched by CLSID, since real helper objects may be listed as well.
        auto it = std::find_if(manager.GetEntries().begin(), manager.GetEntries().end(),
                               [&](CIEPluginEntry& e) { return Str(e.GetKey()) == strClsid; });
        ASSERT_NE(it, manager.GetEntries().end());
        // The listing shows the stored path with its quotes; they are dropped only when the
        // command is built.
        EXPECT_EQ(c.strStored, Str(it->GetFile()));

        // Set before Unregister, so that regsvr32.exe inherits the variable and the DLL knows
        // where to write.
        CommandRecord record(files);
        // Compared as a ShellExecute result, where a value above 32 means the program started.
        EXPECT_GT(reinterpret_cast<INT_PTR>(it->Unregister()), 32);
        std::string strCommandLine = record.Wait();
        // The tail holds the file once, quoted, whatever quoting the registry value had.
        std::string strExpectedTail = "/u /s \"" + strPlugin + "\"";
        ASSERT_GE(strCommandLine.size(), strExpectedTail.size()) << strCommandLine;
        EXPECT_EQ(strExpectedTail,
                  strCommandLine.substr(strCommandLine.size() - strExpectedTail.size()));
        // Only the tail and the program name are checked; how the path to regsvr32.exe itself is
        // written is left open.
        EXPECT_NE(std::string::npos, strCommandLine.find("regsvr32")) << strCommandLine;
    }
}

TEST(IEPluginManager, UnregisterParametersCarryTheFileAsOneArgument)
{
    // regsvr32.exe splits its command line as every program does: backslashes before a quote
    // escape it, so a folder path's own must reach it doubled.
    struct Case
    {
        const char* pszFile;
        const char* pszArgument;
    };
    const Case cases[] = {
        {"C:\\x.dll", "C:\\x.dll"},
        {"C:\\Plugins\\helper one.dll", "C:\\Plugins\\helper one.dll"},
        {"C:\\dir\\", "C:\\dir\\"},
        {"C:\\dir\\\\\\", "C:\\dir\\\\\\"},
        {"\\\\server\\share\\", "\\\\server\\share\\"},
        {"C:\\a\\\\b.dll", "C:\\a\\\\b.dll"},  // inner backslashes stay as they are
        {"\"C:\\dir\\\"", "C:\\dir\\"},           // quotes never come through
        {"C:\\dir\\\" /i C:\\other.dll", "C:\\dir\\ /i C:\\other.dll"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The parameters are parsed as regsvr32.exe would see them after its own name, so the
        // check is on the resulting arguments rather than on the text.
        CString strParameters = CIEPluginEntry::GetUnregisterParameters(c.pszFile);
        std::wstring strCommandLine = L"regsvr32.exe " + Wide(Str(strParameters));
        int nArgs = 0;
        LPWSTR* ppszArgs = CommandLineToArgvW(strCommandLine.c_str(), &nArgs);
        ASSERT_NE(nullptr, ppszArgs);
        std::vector<std::wstring> args(ppszArgs, ppszArgs + nArgs);
        // The strings are copied out before the single block from CommandLineToArgvW is freed.
        LocalFree(ppszArgs);
        std::vector<std::wstring> expected = {L"regsvr32.exe", L"/u", L"/s", Wide(c.pszArgument)};
        EXPECT_EQ(expected, args) << c.pszFile << " gives " << Str(strParameters);
    }
}

TEST(IEPluginManager, RemoveDeletesExactlyItsKeyOrValueRestorably)
{
    const std::string strBho = Clsid("0000000000BA");
    const std::string strToolbar = Clsid("0000000000DA");
    // Beside each entry to remove sits one to keep, and the helper object has both a value and a
    // subkey, so a delete that reaches too far shows in the snapshot.
    RegFixture fixture{
        Sz(HKEY_CLASSES_ROOT, ServerKey(strBho), "", "C:\\Plugins\\helper.dll"),
        Sz(HKEY_CLASSES_ROOT, ClassKey(strToolbar), "", "Toolbar"),
        Sz(HKEY_LOCAL_MACHINE, Under(kBhoKey, strBho), "NoExplorer", "1"),
        Dword(HKEY_LOCAL_MACHINE, Under(kBhoKey, strBho) + "\\Settings", "Level", 2),
        Key(HKEY_LOCAL_MACHINE, Under(kBhoKey, Clsid("0000000000BB"))),
        Sz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt Removed"), "ButtonText", "Gone"),
        Sz(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt Removed\\Sub"), "", "deep"),
        Key(HKEY_LOCAL_MACHINE, Under(kExtensionsKey, "CwExt Kept")),
        Binary(HKEY_LOCAL_MACHINE, kToolbarKey, strToolbar, "\x01"),
        Binary(HKEY_LOCAL_MACHINE, kToolbarKey, Clsid("0000000000DB"), "\x02"),
    };
    struct Case
    {
        int nKind;
        std::string strKey;
        const char* pszParent;
        bool bValue;
    };
    // Helper objects and extensions are keys and go together with their subkeys; a toolbar is a
    // value of the shared Toolbar key.
    const Case cases[] = {
        {0, strBho, kBhoKey, false},
        {1, strToolbar, kToolbarKey, true},
        {2, "CwExt Removed", kExtensionsKey, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strKey);
        CIEPluginManager manager;
        manager.Refresh();
        std::vector<CIEPluginEntry>& entries = manager.GetEntries();
        auto it = std::find_if(entries.begin(), entries.end(), [&](CIEPluginEntry& e) {
            return e.GetKind() == c.nKind && Str(e.GetKey()) == c.strKey;
        });
        ASSERT_NE(it, entries.end());
        size_t nEntries = entries.size();

        auto before = SnapshotTree(HKEY_LOCAL_MACHINE, c.pszParent);
        auto bhoClass = SnapshotTree(HKEY_CLASSES_ROOT, ClassKey(strBho));
        auto toolbarClass = SnapshotTree(HKEY_CLASSES_ROOT, ClassKey(strToolbar));
        // Each Remove that deletes something must add exactly one backup action.
        size_t nActions = ActionCount();

        it->Remove();
        EXPECT_EQ(nActions + 1, ActionCount());
        // For a key, WithoutKey drops, for example, both CwExt Removed and CwExt Removed\Sub; for
        // the toolbar, WithoutValue drops the CLSID value from the Toolbar key itself.
        EXPECT_EQ(c.bValue ? WithoutValue(before, c.strKey) : WithoutKey(before, c.strKey),
                  SnapshotTree(HKEY_LOCAL_MACHINE, c.pszParent));
        // The class registration is not the entry's to delete, and the list waits for Refresh.
        EXPECT_EQ(bhoClass, SnapshotTree(HKEY_CLASSES_ROOT, ClassKey(strBho)));
        EXPECT_EQ(toolbarClass, SnapshotTree(HKEY_CLASSES_ROOT, ClassKey(strToolbar)));
        EXPECT_EQ(nEntries, entries.size());

        // it still points at the same entry, because the first Remove left the list unchanged.
        it->Remove();
        EXPECT_EQ(nActions + 1, ActionCount()) << "an entry already gone adds no action";

        // The restore brings the parent back whole and takes the action out of the session.
        EXPECT_TRUE(RestoreNewest());
        EXPECT_EQ(before, SnapshotTree(HKEY_LOCAL_MACHINE, c.pszParent));
        EXPECT_EQ(nActions, ActionCount());
    }
}
