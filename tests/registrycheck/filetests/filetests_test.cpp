// The file tests of the checkers' handlers on real files of the prefix, with the PATH of the
// process pointed at a folder of the fixture.
#include "checkers/apppaths/apppathhandler.h"
#include "checkers/com/clsidhandler.h"
#include "checkers/fonts/fontshandler.h"
#include "checkers/helpfiles/helpfileshandler.h"
#include "filetests/pathhelpers.h"
#include "checkers/services/serviceshandler.h"
#include "checkers/shareddlls/shareddllhandler.h"
#include "checkers/startup/startuphandler.h"
#include "checkers/com/typelibhandler.h"
#include "checkers/uninstall/uninstallhandler.h"

#include "filefixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testsupport::EnvFixture;
using testsupport::FileFixture;

namespace
{
// The files the tables below talk about. Root holds a space, so that A has work to do.
class FileTestLayout : public ::testing::Test
{
protected:
    // PATH points at the bin folder with a trailing backslash, and CWTEST_ROOT points at the root,
    // so %CWTEST_ROOT% in the cases expands to the same folder as {root}.
    FileTestLayout()
        : files("file tests"), path("PATH", files.Path("bin") + "\\"),
          rootVar("CWTEST_ROOT", files.Root())
    {
        // Each file is created under the root: the .com files give the cases a second extension
        // besides .exe, bin\plain has none, and folderlib is a folder where a file is wanted.
        files.File("app.exe");
        files.File("legacy.com");
        files.File("lib.dll");
        files.File("lib.tlb");
        files.File("font.ttf");
        files.File("help.hlp");
        files.Folder("folderlib");
        // A path with spaces in its folders, for the unquoted command lines that must be split at
        // the right space.
        files.File("Program Files\\My App\\run.exe");
        files.File("bin\\tool.exe");
        files.File("bin\\cmdtool.com");
        files.File("bin\\plain");
        // Reachable only through a PATH entry plus a relative folder, as in the sub\inner.dll
        // cases.
        files.File("bin\\sub\\inner.dll");
    }

    // "{root}" stands for the fixture's folder.
    std::string Expand(const std::string& strPattern) const
    {
        std::string strText = strPattern;
        // Replaces every "{root}", searching again from the start after each replacement; 6 is the
        // length of "{root}". For a root of C:\t, "{root}\app" becomes "C:\t\app".
        for (size_t nPos; (nPos = strText.find("{root}")) != std::string::npos;)
            strText.replace(nPos, 6, files.Root());
        return strText;
    }

    struct Case
    {
        const char* pszInput;
        bool bPresent;
        DWORD dwType;
    };

    // Expands each input, passes it with its registry type to test, and compares the result with
    // the expected presence; the input is printed between brackets so that leading and trailing
    // blanks show on a failure.
    void Run(const std::vector<Case>& cases, const std::function<BOOL(const CString&, DWORD)>& test)
    {
        for (const Case& c : cases) {
            std::string strInput = Expand(c.pszInput);
            EXPECT_EQ(test(strInput.c_str(), c.dwType) != FALSE, c.bPresent)
                << "[" << strInput << "] type " << c.dwType;
        }
    }

    // Declared before path and rootVar, whose initializers call files.Path and files.Root; members
    // are built in declaration order.
    FileFixture files;
    EnvFixture path;
    EnvFixture rootVar;
};

TEST_F(FileTestLayout, StartupCommandLines)
{
    // The handler is built with a null argument; only IsFileExist is used.
    CStartupHandler handler(nullptr);
    // The lambda drops the type, so the one REG_EXPAND_SZ case is read like the others. Quoted
    // "{root}\app" is found while unquoted "{root}\app" is not, and "sub\missing.exe" passes
    // because only the folder sub has to be on the PATH.
    Run({
            {"{root}\\app.exe", true, REG_SZ},
            {"  {root}\\app.exe\t", true, REG_SZ},
            {"\"{root}\\app.exe\" /min", true, REG_SZ},
            {"\"{root}\\Program Files\\My App\\run.exe\" -x", true, REG_SZ},
            {"{root}\\Program Files\\My App\\run.exe -x --y", true, REG_SZ},  // A
            {"{root}\\Program Files\\My App\\gone.exe -x", false, REG_SZ},
            {"\"{root}\\app.exe /min", false, REG_SZ},  // a lone quote stays
            // The root holds a space: without quotes Q would keep only its first word.
            {"\"{root}\\app\"", true, REG_SZ},      // Ee
            {"\"{root}\\legacy\" -q", true, REG_SZ},  // Ec
            {"{root}\\app", false, REG_SZ},
            {"tool", true, REG_SZ},                     // Pe
            {"tool /background", true, REG_SZ},
            {"cmdtool", true, REG_SZ},  // Pc
            {"plain", true, REG_SZ},    // P
            {"tool.exe", true, REG_SZ},
            {"sub\\missing.exe", true, REG_SZ},  // Pd: the folder is found on the PATH
            {"nosub\\missing.exe", false, REG_SZ},
            {"\"%CWTEST_ROOT%\\app.exe\" -x", true, REG_SZ},
            {"%SYSTEMROOT%\\system32\\kernel32.dll", true, REG_SZ},
            {"%CWTEST_NOT_SET%\\app.exe", false, REG_SZ},
            // The expansion holds spaces (the root's and the folders'): A once more on it.
            {"%CWTEST_ROOT%\\app.exe -x", true, REG_SZ},
            {"%CWTEST_ROOT%\\Program Files\\My App\\run.exe -x", true, REG_EXPAND_SZ},
            {"%CWTEST_ROOT%\\Program Files\\My App\\gone.exe -x", false, REG_SZ},
            {"missing", false, REG_SZ},
            {"", false, REG_SZ},
            {"   ", false, REG_SZ},
        },
        [&](const CString& strText, DWORD) { return handler.IsFileExist(strText); });
}

TEST_F(FileTestLayout, ClassServers)
{
    CClsidHandler handler(nullptr, nullptr);
    // Unlike the startup cases, a relative path is not looked for below PATH entries, so
    // "sub\missing.exe" fails here; %CWTEST_ROOT% expands for REG_SZ as well as REG_EXPAND_SZ.
    Run({
            {"{root}\\lib.dll", true, REG_SZ},
            {"%CWTEST_ROOT%\\lib.dll", true, REG_SZ},  // expanded although REG_SZ
            {"%CWTEST_ROOT%\\lib.dll", true, REG_EXPAND_SZ},
            {"\"{root}\\app.exe\" /automation", true, REG_SZ},
            {"{root}\\Program Files\\My App\\run.exe -Embedding", true, REG_SZ},
            {"%CWTEST_ROOT%\\Program Files\\My App\\run.exe -Embedding", true, REG_SZ},
            {"%CWTEST_ROOT%\\app.exe /automation", true, REG_EXPAND_SZ},
            {"%CWTEST_ROOT%\\Program Files\\My App\\gone.exe -Embedding", false, REG_SZ},
            {"\"{root}\\app\"", true, REG_SZ},
            {"tool", true, REG_SZ},
            {"sub\\missing.exe", false, REG_SZ},  // no folder lookup for classes
            {"{root}\\gone.dll", false, REG_SZ},
            {"", false, REG_SZ},
        },
        [&](const CString& strText, DWORD dwType) { return handler.IsFileExist(strText, dwType); });
}

TEST_F(FileTestLayout, TypeLibraryFiles)
{
    CTypelibHandler handler(nullptr);
    // A trailing backslash and number after an existing file still count as found, both for REG_SZ
    // and, after expansion, for REG_EXPAND_SZ; after a folder or a missing file they do not.
    Run({
            {"{root}\\lib.tlb", true, REG_SZ},
            {"{root}\\lib.tlb\\1", true, REG_SZ},    // L: a file and a resource number
            {"{root}\\lib.dll\\3", true, REG_SZ},
            {"{root}\\folderlib\\1", false, REG_SZ},  // L wants a file, not a folder
            {"{root}\\gone.tlb\\1", false, REG_SZ},
            {"%CWTEST_ROOT%\\lib.tlb", true, REG_SZ},
            {"%CWTEST_ROOT%\\lib.tlb", true, REG_EXPAND_SZ},
            {"sub\\missing.tlb", true, REG_SZ},  // Pd
            {"{root}\\Program Files\\My App\\run.exe", true, REG_SZ},
            {"%CWTEST_ROOT%\\Program Files\\My App\\run.exe /x", true, REG_EXPAND_SZ},
            {"%CWTEST_ROOT%\\Program Files\\My App\\gone.exe /x", false, REG_EXPAND_SZ},
            // L on the expansion too.
            {"%CWTEST_ROOT%\\lib.tlb\\1", true, REG_EXPAND_SZ},
            {"%CWTEST_ROOT%\\folderlib\\1", false, REG_EXPAND_SZ},
            {"%CWTEST_ROOT%\\gone.tlb\\1", false, REG_EXPAND_SZ},
            {"", false, REG_SZ},
            {" ", false, REG_SZ},
        },
        [&](const CString& strText, DWORD dwType) { return handler.IsFileExist(strText, dwType); });
}

TEST_F(FileTestLayout, ServiceImagePaths)
{
    CServicesHandler handler(nullptr);
    Run({
            {"\\??\\{root}\\app.exe", true, REG_SZ},
            {"\\??\\{root}\\gone.exe", false, REG_SZ},
            {"\\SystemRoot\\system32\\kernel32.dll", true, REG_SZ},
            {"\\systemroot\\System32\\kernel32.dll", true, REG_SZ},
            {"\\SystemRoot\\system32\\gone.sys", false, REG_EXPAND_SZ},
            {"%CWTEST_ROOT%\\app.exe", false, REG_SZ},  // no expansion for REG_SZ
            {"%CWTEST_ROOT%\\app.exe", true, REG_EXPAND_SZ},
            {"%CWTEST_ROOT%\\Program Files\\My App\\run.exe", true, REG_EXPAND_SZ},
            {"%CWTEST_ROOT%\\app.exe -k netsvcs", true, REG_EXPAND_SZ},
            {"%CWTEST_ROOT%\\Program Files\\My App\\gone.exe", false, REG_EXPAND_SZ},
            {"%CWTEST_ROOT%\\Program Files\\My App\\run.exe", false, REG_SZ},
            {"\"{root}\\app.exe\" -service", true, REG_SZ},
            {"{root}\\Program Files\\My App\\run.exe -k netsvcs", true, REG_SZ},
            {"\"{root}\\app\"", true, REG_SZ},
            {"tool", true, REG_SZ},
            {"sub\\missing.sys", false, REG_SZ},
            {"", false, REG_SZ},
            {"  ", false, REG_EXPAND_SZ},
        },
        [&](const CString& strText, DWORD dwType) { return handler.IsFileExist(strText, dwType); });
}

TEST_F(FileTestLayout, UninstallCommands)
{
    CUninstallHandler handler(nullptr);
    // Type 0 because the lambda drops it. Quoted "{root}\app" fails here, unlike in the startup
    // cases, while a bare "cmdtool" still resolves through the PATH.
    Run({
            {"{root}\\app.exe", true, 0},
            {"\"{root}\\app.exe\" /uninstall", true, 0},
            {" {root}\\app.exe ", true, 0},
            {"{root}\\Program Files\\My App\\run.exe /x /y", true, 0},
            {"\"{root}\\app\"", false, 0},  // no extension tried beside the file
            {"tool /remove", true, 0},
            {"cmdtool", true, 0},
            {"{root}\\gone.exe", false, 0},
            {"", false, 0},
            {"   ", false, 0},
        },
        [&](const CString& strText, DWORD) { return handler.IsFileExist(strText); });
}

TEST_F(FileTestLayout, AppPathsSharedDllsAndHelpFiles)
{
    CAppPathHandler appPaths(nullptr);
    // App paths take the text almost as it is: surrounding quotes are dropped, even a doubled
    // leading one, but a leading space makes the path absent, and a bare name is not searched on
    // the PATH.
    Run({
            {"{root}\\app.exe", true, 0},
            {"\"{root}\\app.exe\"", true, 0},
            {"\"\"{root}\\app.exe\"", true, 0},
            {" {root}\\app.exe", false, 0},  // white space stays part of the path
            {"{root}\\app", false, 0},
            {"tool.exe", false, 0},
            {"", false, 0},
        },
        [&](const CString& strText, DWORD) { return appPaths.IsFileExist(strText); });

    CSharedDllHandler sharedDlls(nullptr);
    // Bare names and relative paths are found through the PATH folder.
    Run({
            {"{root}\\lib.dll", true, 0},
            {"tool.exe", true, 0},
            {"sub\\inner.dll", true, 0},
            {"{root}\\gone.dll", false, 0},
            {"gone.dll", false, 0},
        },
        [&](const CString& strText, DWORD) { return sharedDlls.IsFileExist(strText); });

    CHelpFilesHandler helpFiles(nullptr);
    // A folder counts as present for help files.
    Run({
            {"{root}\\help.hlp", true, 0},
            {"{root}\\gone.hlp", false, 0},
            {"{root}\\folderlib", true, 0},
        },
        [&](const CString& strText, DWORD) { return helpFiles.IsFileExist(strText); });
}

TEST_F(FileTestLayout, FontFiles)
{
    // Files of our own in the system's font folder, named for this process alone.
    std::string strFonts = ExpandEnvString("%SYSTEMROOT%\\Fonts").GetString();
    // Makes sure the font folder exists before files are written into it.
    testsupport::MakeFolders(strFonts);
    // The process ID in the names keeps concurrent runs from writing the same files.
    std::string strTag = std::to_string(GetCurrentProcessId());
    std::string strBare = "cwfont" + strTag + ".ttf";
    std::string strSpaced = "cw font" + strTag + ".ttf";
    ASSERT_TRUE(testsupport::WriteFile(strFonts + "\\" + strBare, ""));
    ASSERT_TRUE(testsupport::WriteFile(strFonts + "\\" + strSpaced, ""));

    CFontsHandler handler(nullptr);
    // Bare names are looked up in the system's font folder after blanks are trimmed; the spaced
    // name is cut at its space, so the lookup misses although the file exists.
    Run({
            {"{root}\\font.ttf", true, 0},
            {"\"{root}\\font.ttf\"", true, 0},
            {strBare.c_str(), true, 0},
            {(" " + strBare + " ").c_str(), true, 0},
            {strSpaced.c_str(), false, 0},  // cut at the space, then looked up in the folder
            {"gone.ttf", false, 0},
            {"", false, 0},
        },
        [&](const CString& strText, DWORD) { return handler.IsFileExist(strText); });

    // These files sit outside the fixture's folder, so they are removed here.
    DeleteFileA((strFonts + "\\" + strBare).c_str());
    DeleteFileA((strFonts + "\\" + strSpaced).c_str());
}

// FitsFileTests accepts at most 259 characters, counted after variables are expanded: the 250
// characters of CWTEST_LONG plus 9 give 259 and fit, plus 10 give 260 and do not. An unset
// variable stays as written, so 16 characters plus 240 give 256.
TEST(FitsFileTests, TextsAndExpansionsUpTo259Characters)
{
    EnvFixture longVar("CWTEST_LONG", std::string(250, 'l'));
    const struct
    {
        std::string strText;
        bool bFits;
    } cases[] = {
        {"", true},
        {"   ", true},
        {std::string(259, 'a'), true},
        {std::string(260, 'a'), false},
        {"%CWTEST_LONG%" + std::string(9, 'b'), true},  // 259 once expanded
        {"%CWTEST_LONG%" + std::string(10, 'b'), false},
        {"%CWTEST_NOT_SET%" + std::string(240, 'c'), true},  // stays as it is
    };
    // The failure message carries the size rather than the text, since the texts run to hundreds
    // of characters.
    for (const auto& c : cases)
        EXPECT_EQ(c.bFits, FitsFileTests(c.strText.c_str()) != FALSE) << c.strText.size();
}

// Each entry form: no trailing backslash, one, two, and the folder among empty entries after a
// missing one.
TEST_F(FileTestLayout, PathEntriesWithAndWithoutTrailingBackslash)
{
    // Relative paths and folders are found below a PATH entry too.
    for (const std::string& strEntry :
         {files.Path("bin"), files.Path("bin") + "\\", files.Path("bin") + "\\\\",
          ";;C:\\nowhere;" + files.Path("bin") + ";;"}) {
        EnvFixture path("PATH", strEntry);
        // Files, relative paths and the folder sub are all found below the entry, but "tool" is
        // not, since FindFileInPath adds no extension.
        EXPECT_TRUE(FindFileInPath("tool.exe")) << strEntry;
        EXPECT_TRUE(FindFileInPath("sub\\inner.dll")) << strEntry;
        EXPECT_TRUE(FindFileInPath("sub")) << strEntry;
        EXPECT_FALSE(FindFileInPath("tool")) << strEntry;
    }
    // Without a PATH a bare program name is found nowhere.
    EnvFixture noPath("PATH", "");
    // With PATH empty, "tool", which the startup cases find, is found nowhere.
    CStartupHandler handler(nullptr);
    EXPECT_FALSE(handler.IsFileExist("tool"));
}
}
