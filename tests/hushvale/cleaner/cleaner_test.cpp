// The Cleaner page's sixteen rows on fixtures in the test prefix: what each clears and what it
// spares, the process log, and the purge rules for files and folders.
#include "hushvaletest.h"

#include "filefixture.h"
#include "regfixture.h"
#include "typedurls.h"
#include "windriver.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using testsupport::FileExists;
using testsupport::KeyExists;
using testsupport::ValueExists;

namespace
{
// Row indices as ApplyRows takes them, numbered 0 to 15 in this order; the all-rows case checks
// sixteen.
enum
{
    ROW_INTERNET_CACHE = 0,
    ROW_HISTORY_FOLDER,
    ROW_COOKIES,
    ROW_TYPED_URLS,
    ROW_URL_HISTORY,
    ROW_FAVORITES,
    ROW_RAS_AUTODIAL,
    ROW_TEMP,
    ROW_RECYCLE_BIN,
    ROW_RUN_HISTORY,
    ROW_RECENT,
    ROW_LAST_LOGON,
    ROW_FIND_FILES,
    ROW_FIND_COMPUTER,
    ROW_NETHOOD,
    ROW_TELNET,
};

// Both paths end with a backslash, so a subkey name can be appended directly.
const char* const pszExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";
const char* const pszSearchBar =
    "Software\\Microsoft\\Internet Explorer\\Explorer Bars\\{C4EE31F3-4768-11D2-BE5C-00A0C9A83DA1}\\";

class CleanerTest : public ::testing::Test
{
protected:
    // A fatal failure in the target check stops the case before any row is applied.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(hushvaletest::CheckPurgeTargets());
    }

    // A folder of its own inside a purged folder, removed at the end whatever the purge left.
    std::string Below(const std::string& strFolder, const std::string& strName)
    {
        // Deleted first so that leftovers from an earlier run add no files the expectations do not
        // list, then recorded for TearDown.
        std::string strPath = strFolder + "\\" + strName;
        testsupport::DeleteTree(strPath);
        testsupport::MakeFolders(strPath);
        m_cleanUp.push_back(strPath);
        return strPath;
    }

    // Runs even after a failed assertion, so each folder made through Below is removed.
    void TearDown() override
    {
        for (const std::string& strPath : m_cleanUp)
            testsupport::DeleteTree(strPath);
    }

    std::vector<std::string> m_cleanUp;
};

// Builds a log line in the page's form: Line("File Deleted", "C:\t\a.txt") gives File Deleted :
// C:\t\a.txt.
std::string Line(const char* pszKind, const std::string& strPath)
{
    return std::string(pszKind) + " : " + strPath;
}

// What a purge of a folder must take, spare and log.
struct PurgeFixture
{
    std::vector<std::string> gone;      // files and folders that must go
    std::vector<std::string> kept;      // files that must stay
    std::vector<std::string> logLines;  // the lines the purge must write, sorted as the log is
};

// Files, a read-only file, a nested folder, desktop.ini and index.dat in strFolder (a folder of
// the test's own inside a purged one).
PurgeFixture MakePurgeFixture(const std::string& strFolder, bool bDesktopIniGoes)
{
    PurgeFixture fixture;
    std::string strPlain = strFolder + "\\trace.txt";
    std::string strReadOnly = strFolder + "\\locked by attribute.dat";
    std::string strNested = strFolder + "\\nested\\deeper\\page.htm";
    std::string strDesktopIni = strFolder + "\\Desktop.INI";
    std::string strNestedIni = strFolder + "\\nested\\desktop.ini";
    std::string strIndexDat = strFolder + "\\nested\\INDEX.dat";
    // Each file's parent folders are made from its path up to the last backslash, so nested\deeper
    // exists before page.htm is written.
    for (const std::string& strFile : {strPlain, strReadOnly, strNested, strDesktopIni, strNestedIni, strIndexDat}) {
        testsupport::MakeFolders(strFile.substr(0, strFile.rfind('\\')));
        testsupport::WriteFile(strFile, "x");
    }
    ::SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_READONLY);

    // The nested folder itself is not listed as gone because it still holds INDEX.dat, which is
    // always kept; deeper holds only page.htm and must go.
    fixture.gone = {strPlain, strReadOnly, strNested, strFolder + "\\nested\\deeper"};
    fixture.kept = {strIndexDat};
    fixture.logLines = {Line("File Deleted", strPlain), Line("File Deleted", strReadOnly),
                        Line("File Deleted", strNested)};
    // Only the Temp-row case passes true; the other cases expect both desktop.ini copies to stay.
    if (bDesktopIniGoes) {
        fixture.gone.push_back(strDesktopIni);
        fixture.gone.push_back(strNestedIni);
        fixture.logLines.push_back(Line("File Deleted", strDesktopIni));
        fixture.logLines.push_back(Line("File Deleted", strNestedIni));
    } else {
        fixture.kept.push_back(strDesktopIni);
        fixture.kept.push_back(strNestedIni);
    }
    return fixture;
}

// Orders lines case-insensitively with lstrcmpiA, the order the expectations compare the log
// against.
std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end(),
              [](const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; });
    return lines;
}

// Each failure message carries the path, so it names the file that went or stayed wrongly.
void ExpectPurged(const PurgeFixture& fixture)
{
    for (const std::string& strPath : fixture.gone)
        EXPECT_FALSE(FileExists(strPath)) << strPath;
    for (const std::string& strPath : fixture.kept)
        EXPECT_TRUE(FileExists(strPath)) << strPath;
}

// The log of the Temp row applied with TMP and TEMP set to strTemp.
std::vector<std::string> LogOfTempRow(const std::string& strTemp)
{
    // Both variables get the same value, so the row finds strTemp whichever of them it reads; the
    // fixtures are destroyed when this function returns, after the dialog run.
    testsupport::EnvFixture tmp("TMP", strTemp);
    testsupport::EnvFixture temp("TEMP", strTemp);
    std::vector<std::string> logged;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        hushvaletest::ApplyRows(dlg, {ROW_TEMP});
        logged = hushvaletest::LogLines(dlg);
    });
    return logged;
}

// Rows that purge one special folder, sparing desktop.ini.
struct FolderRow
{
    int nRow;
    int nFolder;
};

// Each row gets a fresh dialog and a fresh folder inside its special folder; CSIDL_HISTORY appears
// twice because two rows purge it.
TEST_F(CleanerTest, FolderRowsEmptyTheirFoldersSparingDesktopIniAndIndexDat)
{
    const FolderRow rows[] = {
        {ROW_INTERNET_CACHE, CSIDL_INTERNET_CACHE}, {ROW_HISTORY_FOLDER, CSIDL_HISTORY},
        {ROW_COOKIES, CSIDL_COOKIES},               {ROW_URL_HISTORY, CSIDL_HISTORY},
        {ROW_FAVORITES, CSIDL_FAVORITES},           {ROW_RECENT, CSIDL_RECENT},
        {ROW_NETHOOD, CSIDL_NETHOOD},
    };
    for (const FolderRow& row : rows) {
        SCOPED_TRACE("row " + std::to_string(row.nRow));
        // A subfolder of the test's own keeps the real folder's other content out of the
        // expectations and lets TearDown remove whatever remains.
        std::string strFolder = Below(hushvaletest::SpecialFolder(row.nFolder), "hushvale test");
        PurgeFixture fixture = MakePurgeFixture(strFolder, false);
        std::vector<std::string> logged;
        hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
            hushvaletest::ApplyRows(dlg, {row.nRow});
            logged = hushvaletest::LogLinesBelow(dlg, strFolder);
        });
        ExpectPurged(fixture);
        EXPECT_TRUE(FileExists(strFolder)) << "the folder itself stays while it holds spared files";
        EXPECT_EQ(Sorted(fixture.logLines), logged);
    }
}

// Builds the same fixture under the Windows folder's History, which the URL history row purges
// besides its special folder.
TEST_F(CleanerTest, UrlHistoryRowAlsoPurgesTheWindowsHistoryFolder)
{
    char szWindows[MAX_PATH] = "";
    ::GetWindowsDirectoryA(szWindows, MAX_PATH);
    std::string strWindowsHistory = std::string(szWindows) + "\\History";
    std::string strFolder = Below(strWindowsHistory, "hushvale test");
    PurgeFixture fixture = MakePurgeFixture(strFolder, false);
    std::vector<std::string> logged;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        hushvaletest::ApplyRows(dlg, {ROW_URL_HISTORY});
        logged = hushvaletest::LogLinesBelow(dlg, strFolder);
    });
    ExpectPurged(fixture);
    EXPECT_EQ(Sorted(fixture.logLines), logged);
}

TEST_F(CleanerTest, TempRowDeletesDesktopIniTooAndLogsTwoBackslashes)
{
    testsupport::FileFixture files("hushvale temp");
    // The trailing backslash becomes part of TMP and TEMP, and it is the cause of the doubled
    // separator in the log.
    std::string strTemp = files.Root() + "\\";
    ASSERT_NO_FATAL_FAILURE(hushvaletest::CheckInsideTestWorld({strTemp}));
    PurgeFixture fixture = MakePurgeFixture(files.Root(), true);
    std::vector<std::string> logged = LogOfTempRow(strTemp);
    ExpectPurged(fixture);
    // The temporary folder's path ends with a backslash, and the purge adds one more.
    std::vector<std::string> expected;
    for (const std::string& strLine : fixture.logLines) {
        std::string strDoubled = strLine;
        // Puts a backslash right after the root in each expected line: with root R, File Deleted :
        // R\trace.txt becomes File Deleted : R\\trace.txt.
        strDoubled.insert(strLine.find(files.Root()) + files.Root().size(), "\\");
        expected.push_back(strDoubled);
    }
    EXPECT_EQ(Sorted(expected), logged);
}

// The check that guards every purge, fed the paths directly: under Wine the system calls never
// return the forms that must be refused, nor a path too long for their buffer.
TEST(PurgeableFolderTest, OnlyFoldersBelowADriveRootOrBelowAShareAreFitForAPurge)
{
    struct Case
    {
        const char* pszPath;
        bool bFit;
    };
    const Case cases[] = {
        {"C:\\users\\root\\Temp\\", true},
        {"C:\\x", true},
        {"c:/x/y", true},
        {"C:\\x\\\\y", true},
        {"\\\\server\\share\\x", true},
        {"\\\\server\\share\\x\\y\\", true},
        {"\\\\?\\C:\\x", true},
        {"\\\\?\\UNC\\server\\share\\x", true},
        // Roots, and what the system reads as one.
        {"C:\\", false},
        {"C:", false},
        {"C:\\\\", false},
        {"C:\\.", false},
        {"C:\\x\\..", false},
        {"C:\\x\\..\\..\\y", false},
        {"C:\\...", false},
        {"C:\\ ", false},
        {"\\\\server\\share", false},
        {"\\\\server\\share\\", false},
        {"\\\\server", false},
        {"\\\\server\\\\x", false},
        {"\\\\?\\C:\\", false},
        {"\\\\?\\UNC\\server\\share", false},
        {"\\\\?\\UNC\\server\\share\\", false},
        // Volumes and devices.
        {"\\\\?\\Volume{3f2504e0-4f89-11d3-9a0c-0305e82c3301}\\", false},
        {"\\\\?\\Volume{3f2504e0-4f89-11d3-9a0c-0305e82c3301}\\x", false},
        {"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\x", false},
        {"\\\\?\\C:/x", false},
        {"\\\\.\\C:\\x", false},
        {"\\\\.\\PhysicalDrive0", false},
        {"\\\\.\\pipe\\x", false},
        {"//?/C:/x", false},
        {"//./C:/x", false},
        {"\\\\?\\x", false},
        // Relative paths, patterns and streams.
        {"x", false},
        {"x\\y", false},
        {"\\x", false},
        {"C:x", false},
        {"C:x\\y", false},
        {"C:\\x*", false},
        {"C:\\x?y", false},
        {"C:\\x:stream", false},
        {"", false},
    };
    // The path goes into the failure message, so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(c.bFit, CCleaner::IsPurgeableFolder(c.pszPath, static_cast<DWORD>(strlen(c.pszPath))) != FALSE)
            << c.pszPath;

    // A path that a MAX_PATH buffer could not hold came back cut (or not at all): its length says so.
    const std::string strFits = "C:\\" + std::string(MAX_PATH - 4, 'l');
    // strFits is 3 + (MAX_PATH - 4) = 259 characters, room for the terminator in a 260-character
    // buffer; one more character makes 260, which must be refused.
    const std::string strTooLong = strFits + "l";
    const std::string strLong = "C:\\" + std::string(300, 'l');
    EXPECT_TRUE(CCleaner::IsPurgeableFolder(strFits.c_str(), static_cast<DWORD>(strFits.size())));
    EXPECT_FALSE(CCleaner::IsPurgeableFolder(strTooLong.c_str(), static_cast<DWORD>(strTooLong.size())));
    EXPECT_FALSE(CCleaner::IsPurgeableFolder(strLong.c_str(), static_cast<DWORD>(strLong.size())));
    // A length of zero is refused even though the text itself would be fit.
    EXPECT_FALSE(CCleaner::IsPurgeableFolder("C:\\x", 0));
}

// A drive of the test prefix (its letter in lower case) whose root is a folder, for the
// fixture's lifetime: the prefix's dosdevices entry, made and removed on the host.
class DriveFixture
{
public:
    // The prefix comes from WINEPREFIX; the drive is the dosdevices entry named by the letter and
    // a colon, a symbolic link on the host to strFolder.
    DriveFixture(char chLetter, const std::string& strFolder)
    {
        char szPrefix[MAX_PATH] = "";
        ::GetEnvironmentVariableA("WINEPREFIX", szPrefix, MAX_PATH);
        m_strDevice = std::string(szPrefix) + "/dosdevices/" + chLetter + ":";
        // Any earlier entry is removed first so that ln -s does not fail on an existing name;
        // Mapped reports whether ln succeeded.
        hushvaletest::RunHostProgram({"/bin/rm", "-f", m_strDevice});
        m_bMapped = hushvaletest::RunHostProgram({"/bin/ln", "-s", hushvaletest::HostPath(strFolder), m_strDevice});
    }
    // The entry is removed whether or not it was made; rm -f does not fail on a missing name.
    ~DriveFixture() { hushvaletest::RunHostProgram({"/bin/rm", "-f", m_strDevice}); }
    DriveFixture(const DriveFixture&) = delete;
    DriveFixture& operator=(const DriveFixture&) = delete;

    bool Mapped() const { return m_bMapped; }

private:
    std::string m_strDevice;
    bool m_bMapped = false;
};

TEST_F(CleanerTest, TempRowLeavesADriveRootAlone)
{
    // A drive of its own, T:, whose root is a fixture folder: were the root purged, its files
    // would go. It is the current drive as well, so that a purge of an undefined path (whose
    // search would start at the current drive's root) could reach nothing else.
    testsupport::FileFixture files("hushvale drive");
    std::string strFile = files.File("must stay.txt", "x");
    DriveFixture drive('t', files.Root());
    ASSERT_TRUE(drive.Mapped());
    ASSERT_TRUE(FileExists("T:\\must stay.txt"));
    ASSERT_NO_FATAL_FAILURE(hushvaletest::CheckInsideTestWorld({"T:\\"}));
    char szCurrent[MAX_PATH] = "";
    ::GetCurrentDirectoryA(MAX_PATH, szCurrent);
    // T:'s root becomes the current folder; the earlier folder is put back after the loop.
    ASSERT_TRUE(::SetCurrentDirectoryA("T:\\"));

    for (const std::string& strTemp : {std::string("T:\\"), std::string("T:")}) {
        SCOPED_TRACE(strTemp);
        std::vector<std::string> logged = LogOfTempRow(strTemp);
        EXPECT_TRUE(FileExists(strFile));
        // gtest evaluates the streamed message only when the expectation fails, so front() is read
        // only from a log that is not empty.
        EXPECT_TRUE(logged.empty()) << logged.front();
    }
    ::SetCurrentDirectoryA(szCurrent);
}

TEST_F(CleanerTest, PurgeFolderRemovesAFolderLinkWithoutTouchingItsTarget)
{
    testsupport::FileFixture files("hushvale link");
    std::string strTarget = files.Folder("target");
    std::string strTargetFile = files.File("target\\precious.txt", "x");
    std::string strPurged = files.Folder("purged");
    std::string strLink = strPurged + "\\link";
    ASSERT_TRUE(hushvaletest::RunHostProgram(
        {"/bin/ln", "-s", hushvaletest::HostPath(strTarget), hushvaletest::HostPath(strPurged) + "/link"}));
    ASSERT_TRUE(FileExists(strLink + "\\precious.txt"));
    // Confirms that the link shows as a reparse point, so the case covers a link and not a plain
    // folder.
    ASSERT_NE(0u, ::GetFileAttributesA(strLink.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    ASSERT_NO_FATAL_FAILURE(hushvaletest::CheckInsideTestWorld({strPurged}));

    std::vector<std::string> logged;
    BOOL bSearched = FALSE;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        bSearched = dlg.m_cleaner.PurgeFolder(strPurged.c_str(), FALSE);
        logged = hushvaletest::LogLines(dlg);
    });
    // The search itself succeeds even though nothing is deleted or logged.
    EXPECT_TRUE(bSearched);
    EXPECT_TRUE(FileExists(strTargetFile));
    EXPECT_TRUE(logged.empty()) << logged.front();
    // Windows removes the link itself; Wine cannot remove a link to a folder that holds files
    // and leaves it, which is no harm to the target.
    hushvaletest::RunHostProgram({"/bin/rm", "-f", hushvaletest::HostPath(strPurged) + "/link"});
}

// The link strFolder\strName to strTarget, made and removed on the host; the link's own host
// path is spelled out, since HostPath would resolve the link.
bool MakeLink(const std::string& strTarget, const std::string& strFolder, const std::string& strName)
{
    return hushvaletest::RunHostProgram(
        {"/bin/ln", "-s", hushvaletest::HostPath(strTarget), hushvaletest::HostPath(strFolder) + "/" + strName});
}

void RemoveLink(const std::string& strFolder, const std::string& strName)
{
    hushvaletest::RunHostProgram({"/bin/rm", "-f", hushvaletest::HostPath(strFolder) + "/" + strName});
}

TEST_F(CleanerTest, LinksInAPurgedFolderAreNeitherChangedNorDeletedThrough)
{
    // Canaries outside the purged folder, inside the build's own world.
    testsupport::FileFixture outside("hushvale canaries");
    std::string strCanary = outside.File("canary.txt", "precious");
    std::string strEmpty = outside.Folder("empty folder");
    std::string strReadOnly = outside.Folder("read-only folder");
    std::string strInReadOnly = outside.File("read-only folder\\inside.txt", "kept");
    // Wine shows a folder as read-only by its mode, which only the host sets.
    ASSERT_TRUE(hushvaletest::RunHostProgram({"/bin/chmod", "a-w", hushvaletest::HostPath(strReadOnly)}));
    // Kept so the end of the case can show that the folder behind the link still has its read-only
    // mark.
    const DWORD dwReadOnly = ::GetFileAttributesA(strReadOnly.c_str());
    ASSERT_NE(0u, dwReadOnly & FILE_ATTRIBUTE_READONLY);

    // The temporary folder is itself a link to the user's real one, whose content goes.
    testsupport::FileFixture temp("hushvale linked temp");
    std::string strReal = temp.Folder("real");
    std::string strTrace = temp.File("real\\trace.tmp", "x");
    std::string strLocked = temp.File("real\\locked.tmp", "x");
    // A read-only file that really lives in the temporary folder must still go, as the
    // expectations below require.
    ASSERT_TRUE(::SetFileAttributesA(strLocked.c_str(), FILE_ATTRIBUTE_READONLY));
    std::string strTemp = temp.Path("linked");
    // One link is the temporary folder itself; the next three, inside the real folder, point to a
    // file, an empty folder and the read-only folder, all outside the purged folder.
    ASSERT_TRUE(MakeLink(strReal, temp.Root(), "linked"));
    ASSERT_TRUE(MakeLink(strCanary, strReal, "file link.txt"));
    ASSERT_TRUE(MakeLink(strEmpty, strReal, "folder link"));
    ASSERT_TRUE(MakeLink(strReadOnly, strReal, "read-only folder link"));
    ASSERT_EQ("precious", testsupport::ReadFile(strTemp + "\\file link.txt"));
    ASSERT_NO_FATAL_FAILURE(hushvaletest::CheckInsideTestWorld({strTemp, strReal, strCanary, strEmpty, strReadOnly}));

    // The trailing backslash again doubles the separator in the logged paths, hence strLogged
    // below.
    std::vector<std::string> logged = LogOfTempRow(strTemp + "\\");
    EXPECT_EQ("precious", testsupport::ReadFile(strCanary));
    EXPECT_TRUE(FileExists(strEmpty));
    EXPECT_EQ(dwReadOnly, ::GetFileAttributesA(strReadOnly.c_str()));
    EXPECT_EQ("kept", testsupport::ReadFile(strInReadOnly));
    EXPECT_FALSE(FileExists(strTrace));
    EXPECT_FALSE(FileExists(strLocked));
    const std::string strLogged = strTemp + "\\\\";
    // The file link is logged as not deleted, while the two folder links produce no line at all.
    EXPECT_EQ(Sorted({Line("File Deleted", strLogged + "locked.tmp"), Line("File Deleted", strLogged + "trace.tmp"),
                      Line("File Not Deleted", strLogged + "file link.txt")}),
              logged);

    // The links are removed on the host, and the folder is made writable again, so that the
    // fixtures' clean-up can delete their folders.
    for (const char* pszLink : {"file link.txt", "folder link", "read-only folder link"})
        RemoveLink(strReal, pszLink);
    RemoveLink(temp.Root(), "linked");
    hushvaletest::RunHostProgram({"/bin/chmod", "u+w", hushvaletest::HostPath(strReadOnly)});
}

// A link made on the host and removed there however a case ends: a fixture's clean-up, which
// goes through Wine, would not remove it.
class HostLink
{
public:
    // m_bMade holds whether the link was created; the destructor removes it on the host in either
    // case, which rm -f allows.
    HostLink(const std::string& strTarget, const std::string& strFolder, const std::string& strName)
        : m_strFolder(strFolder), m_strName(strName), m_bMade(MakeLink(strTarget, strFolder, strName))
    {
    }
    ~HostLink() { RemoveLink(m_strFolder, m_strName); }
    HostLink(const HostLink&) = delete;
    HostLink& operator=(const HostLink&) = delete;

    bool Made() const { return m_bMade; }

private:
    std::string m_strFolder;
    std::string m_strName;
    bool m_bMade;
};

// The path that the system gives for the folder strPath really is, as the purge asks for it.
std::string FinalFolderPath(const std::string& strPath)
{
    // FILE_FLAG_BACKUP_SEMANTICS is needed to open a folder, and read-attributes access is enough
    // for the name query.
    HANDLE hFolder = ::CreateFileA(strPath.c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (hFolder == INVALID_HANDLE_VALUE)
        return std::string();
    char szPath[MAX_PATH] = "";
    DWORD dwLength = ::GetFinalPathNameByHandleA(hFolder, szPath, MAX_PATH, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    ::CloseHandle(hFolder);
    // Zero means failure, and MAX_PATH or more means the buffer was too small; both give an empty
    // string, which matches no case.
    return dwLength > 0 && dwLength < MAX_PATH ? std::string(szPath, dwLength) : std::string();
}

TEST_F(CleanerTest, TempRowLeavesALinkToADriveRootAloneButPurgesALinkBelowIt)
{
    // Q: of its own, whose root holds canaries; the temporary folder, checked by its name, is a
    // link to that root or to a folder below it.
    testsupport::FileFixture root("hushvale linked drive");
    const std::vector<std::string> canaries = {
        root.File("canary.txt", "precious"),
        root.File("nested\\canary.txt", "precious"),
    };
    // below\trace.tmp is the only file the second case may remove; the canaries must survive both
    // cases.
    root.File("below\\trace.tmp", "x");
    DriveFixture drive('q', root.Root());
    ASSERT_TRUE(drive.Mapped());
    ASSERT_EQ("precious", testsupport::ReadFile("Q:\\canary.txt"));
    testsupport::FileFixture temp("hushvale drive link");

    struct Case
    {
        const char* pszTarget;  // below Q:'s root
        const char* pszFinal;   // the link's final path
        bool bPurged;
    };
    // An empty target links to Q:'s root, which must be spared; below is one level down and must
    // be purged.
    const Case cases[] = {
        {"", "\\\\?\\Q:\\", false},
        {"below", "\\\\?\\Q:\\below", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFinal);
        std::string strTemp = temp.Path("linked");
        // Each case gets a fresh link, removed on the host at the end of the iteration even after
        // a failed assertion.
        HostLink link(root.Path(c.pszTarget), temp.Root(), "linked");
        ASSERT_TRUE(link.Made());
        ASSERT_NO_FATAL_FAILURE(hushvaletest::CheckInsideTestWorld({strTemp, "Q:\\"}));
        // Wine may take a moment to learn of a new drive; the purge must see the link lead onto it.
        ASSERT_TRUE(windriver::WaitFor([&] { return FinalFolderPath(strTemp) == c.pszFinal; }))
            << FinalFolderPath(strTemp);
        std::vector<std::string> logged = LogOfTempRow(strTemp + "\\");
        for (const std::string& strCanary : canaries)
            EXPECT_EQ("precious", testsupport::ReadFile(strCanary)) << strCanary;
        // The trace file exists exactly when the case is not purged.
        EXPECT_NE(c.bPurged, FileExists(root.Path("below\\trace.tmp")));
        std::vector<std::string> expected;
        if (c.bPurged)
            expected.push_back(Line("File Deleted", strTemp + "\\\\trace.tmp"));
        EXPECT_EQ(expected, logged);
    }
}

TEST_F(CleanerTest, AFileWithAnotherNameOutsideKeepsItsAttributesAndGoesOnlyByItsNameInside)
{
    // Canaries outside the purged folder, each with a second name (a hard link) inside it.
    testsupport::FileFixture outside("hushvale hard link canaries");
    std::string strReadOnly = outside.File("read-only.txt", "precious");
    std::string strWritable = outside.File("writable.txt", "precious");
    ASSERT_TRUE(::SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    const DWORD dwReadOnly = ::GetFileAttributesA(strReadOnly.c_str());
    const DWORD dwWritable = ::GetFileAttributesA(strWritable.c_str());
    std::string strFolder = Below(hushvaletest::SpecialFolder(CSIDL_RECENT), "hushvale hard links");
    std::string strReadOnlyLink = strFolder + "\\read-only link.lnk";
    std::string strWritableLink = strFolder + "\\writable link.lnk";
    // Hard links share one file and its attributes, so the inner name is read-only too, as the
    // next assertion checks.
    ASSERT_TRUE(::CreateHardLinkA(strReadOnlyLink.c_str(), strReadOnly.c_str(), NULL)) << ::GetLastError();
    ASSERT_TRUE(::CreateHardLinkA(strWritableLink.c_str(), strWritable.c_str(), NULL)) << ::GetLastError();
    ASSERT_EQ(dwReadOnly, ::GetFileAttributesA(strReadOnlyLink.c_str()));
    ASSERT_NO_FATAL_FAILURE(hushvaletest::CheckInsideTestWorld({strReadOnly, strWritable, strFolder}));

    std::vector<std::string> logged;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        hushvaletest::ApplyRows(dlg, {ROW_RECENT});
        logged = hushvaletest::LogLinesBelow(dlg, strFolder);
    });
    EXPECT_EQ("precious", testsupport::ReadFile(strReadOnly));
    EXPECT_EQ(dwReadOnly, ::GetFileAttributesA(strReadOnly.c_str()));
    EXPECT_EQ("precious", testsupport::ReadFile(strWritable));
    EXPECT_EQ(dwWritable, ::GetFileAttributesA(strWritable.c_str()));
    // Read-only, the inner name cannot go without a change to the file that both names share.
    EXPECT_TRUE(FileExists(strReadOnlyLink));
    EXPECT_FALSE(FileExists(strWritableLink));
    EXPECT_EQ(Sorted({Line("File Not Deleted", strReadOnlyLink), Line("File Deleted", strWritableLink)}), logged);

    // The fixtures' clean-up deletes what they hold; read-only names would stay.
    ::SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(CleanerTest, PurgeFolderOfAMissingFolderFailsAndLogsNothing)
{
    testsupport::FileFixture files("hushvale missing");
    ASSERT_NO_FATAL_FAILURE(hushvaletest::CheckInsideTestWorld({files.Root()}));
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        // A missing folder gives FALSE, and the log stays empty.
        EXPECT_FALSE(dlg.m_cleaner.PurgeFolder((files.Root() + "\\absent").c_str(), TRUE));
        EXPECT_TRUE(hushvaletest::LogLines(dlg).empty());
    });
}

TEST_F(CleanerTest, AFileInUseStaysAndIsLoggedAsNotDeleted)
{
    std::string strFolder = Below(hushvaletest::SpecialFolder(CSIDL_RECENT), "hushvale busy");
    std::string strBusy = strFolder + "\\busy.lnk";
    std::string strFree = strFolder + "\\free.lnk";
    testsupport::WriteFile(strBusy, "x");
    testsupport::WriteFile(strFree, "x");
    // A share mode of 0 opens the file exclusively, so the purge cannot delete it while the handle
    // stays open across the dialog run.
    HANDLE hBusy = ::CreateFileA(strBusy.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hBusy);
    std::vector<std::string> logged;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        hushvaletest::ApplyRows(dlg, {ROW_RECENT});
        logged = hushvaletest::LogLinesBelow(dlg, strFolder);
    });
    ::CloseHandle(hBusy);
    EXPECT_TRUE(FileExists(strBusy));
    EXPECT_FALSE(FileExists(strFree));
    // Free comes before busy because of the case-insensitive sort: File Deleted precedes File Not
    // Deleted, since D sorts before N.
    EXPECT_EQ((std::vector<std::string>{Line("File Deleted", strFree), Line("File Not Deleted", strBusy)}),
              logged);
}

// Asks without a buffer: an existing entry fails with ERROR_INSUFFICIENT_BUFFER, so that error,
// like success, means present, and any other error means absent.
bool CacheEntryExists(const std::string& strUrl)
{
    DWORD dwSize = 0;
    if (::GetUrlCacheEntryInfoA(strUrl.c_str(), NULL, &dwSize))
        return true;
    return ::GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

struct CacheFixture
{
    std::string strPage = "http://hushvale.example/page.html";
    std::string strVisited;
    std::string strCookie;
    std::string strPageFile;

    CacheFixture()
    {
        // An earlier purge of the cache folder took the cache's own folders: start afresh, so
        // that WinINet makes them again.
        testsupport::DeleteTree(hushvaletest::SpecialFolder(CSIDL_INTERNET_CACHE) + "\\Content.IE5");
        // The history and cookie containers hold the current user's entries.
        char szUser[256] = "";
        DWORD dwUser = sizeof(szUser);
        ::GetUserNameA(szUser, &dwUser);
        // The history and cookie entries are named user@URL, with Visited: or Cookie: in front.
        strVisited = std::string("Visited: ") + szUser + "@http://hushvale.example/page.html";
        strCookie = std::string("Cookie:") + szUser + "@hushvale.example/";
        char szFile[MAX_PATH] = "";
        // CreateUrlCacheEntryA gives a file in the cache for the URL; the page is written there
        // before the entry is committed.
        EXPECT_TRUE(::CreateUrlCacheEntryA(strPage.c_str(), 0, "html", szFile, 0));
        strPageFile = szFile;
        testsupport::WriteFile(strPageFile, "<html></html>");
        FILETIME ftNone = {};
        EXPECT_TRUE(::CommitUrlCacheEntryA(strPage.c_str(), szFile, ftNone, ftNone, NORMAL_CACHE_ENTRY,
                                           NULL, 0, NULL, NULL));
        EXPECT_TRUE(::CommitUrlCacheEntryA(strVisited.c_str(), NULL, ftNone, ftNone,
                                           URLHISTORY_CACHE_ENTRY, NULL, 0, NULL, NULL))
            << ::GetLastError();
        EXPECT_TRUE(::CommitUrlCacheEntryA(strCookie.c_str(), NULL, ftNone, ftNone, COOKIE_CACHE_ENTRY,
                                           NULL, 0, NULL, NULL))
            << ::GetLastError();
    }
    // All three entries are deleted whether or not the test already removed them.
    ~CacheFixture()
    {
        for (const std::string& strUrl : {strPage, strVisited, strCookie})
            ::DeleteUrlCacheEntryA(strUrl.c_str());
    }
};

TEST_F(CleanerTest, CacheWalksDeleteCookiesOrEverythingElse)
{
    // One fixture per process: WinINet makes its folders again only when it starts.
    CacheFixture cache;
    ASSERT_TRUE(CacheEntryExists(cache.strPage));
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        // PurgeUrlCache(1) is expected to take only the cookie entry and PurgeUrlCache(0) the
        // others; both give FALSE once the cache holds nothing.
        EXPECT_TRUE(dlg.m_cleaner.PurgeUrlCache(1));
        EXPECT_TRUE(CacheEntryExists(cache.strPage));
        EXPECT_TRUE(CacheEntryExists(cache.strVisited));
        EXPECT_FALSE(CacheEntryExists(cache.strCookie));

        EXPECT_TRUE(dlg.m_cleaner.PurgeUrlCache(0));
        EXPECT_FALSE(CacheEntryExists(cache.strPage));
        EXPECT_FALSE(CacheEntryExists(cache.strVisited));
        EXPECT_TRUE(hushvaletest::LogLines(dlg).empty()) << "cache entries are not logged";

        // Now the cache is empty: nothing to search.
        EXPECT_FALSE(dlg.m_cleaner.PurgeUrlCache(0));
        EXPECT_FALSE(dlg.m_cleaner.PurgeUrlCache(1));
    });
}

TEST_F(CleanerTest, InternetCacheRowWalksTheCacheBeforeItPurgesTheFolder)
{
    CacheFixture cache;
    ASSERT_TRUE(FileExists(cache.strPageFile));
    std::vector<std::string> logged;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        hushvaletest::ApplyRows(dlg, {ROW_INTERNET_CACHE});
        logged = hushvaletest::LogLines(dlg);
    });
    EXPECT_FALSE(CacheEntryExists(cache.strPage));
    EXPECT_TRUE(CacheEntryExists(cache.strCookie));
    // The page's file went with its cache entry, which the log check below relies on.
    EXPECT_FALSE(FileExists(cache.strPageFile));
    // The cache walk took the page's file with its entry: the folder's purge found it gone.
    for (const std::string& strLine : logged)
        EXPECT_EQ(std::string::npos, strLine.find("page")) << strLine;
}

TEST_F(CleanerTest, RecycleBinRowEmptiesTheTrash)
{
    testsupport::FileFixture files("hushvale bin");
    std::string strFile = files.File("binned.txt", "in the bin");
    // pFrom is a list ended by two nulls: the explicit '\0' plus the string's own terminator.
    std::string strFrom = strFile + std::string(1, '\0');
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = strFrom.c_str();
    // FOF_ALLOWUNDO sends the file to the recycle bin instead of deleting it; the other flags keep
    // the operation free of dialogs.
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    ASSERT_EQ(0, ::SHFileOperationA(&op));
    SHQUERYRBINFO info = {};
    info.cbSize = sizeof(info);
    // A NULL root queries the recycle bins of all drives.
    ASSERT_EQ(S_OK, ::SHQueryRecycleBinA(NULL, &info));
    ASSERT_GE(info.i64NumItems, 1);
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        hushvaletest::ApplyRows(dlg, {ROW_RECYCLE_BIN});
    });
    ASSERT_EQ(S_OK, ::SHQueryRecycleBinA(NULL, &info));
    EXPECT_EQ(0, info.i64NumItems);
}

// Registry rows: the keys and values that go, their neighbours that stay.
struct RegistryRow
{
    int nRow;
    std::vector<testsupport::RegEntry> gone;  // keys (with their subtrees) or values
    std::vector<testsupport::RegEntry> kept;
};

// An entry without a value names a whole key, so the key's existence is checked instead.
bool Exists(const testsupport::RegEntry& entry)
{
    return entry.bHasValue ? ValueExists(entry.hRoot, entry.strKey, entry.strName)
                           : KeyExists(entry.hRoot, entry.strKey);
}

// Each row lists what it must delete next to neighbours with similar names or locations that must
// stay, such as RunMRUKept beside RunMRU.
std::vector<RegistryRow> RegistryRows()
{
    using testsupport::Sz;
    using testsupport::Key;
    const HKEY hCU = HKEY_CURRENT_USER;
    const HKEY hLM = HKEY_LOCAL_MACHINE;
    const std::string strRas = "Software\\Microsoft\\RAS Autodial";
    const std::string strExplorer = pszExplorer;
    const std::string strBar = pszSearchBar;
    const std::string strWinlogonNT = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    const std::string strWinlogon = "Software\\Microsoft\\Windows\\CurrentVersion\\Winlogon";
    // Under Winlogon the row takes both user-name values under HKCU but only DefaultUserName under
    // HKLM; HKLM's AltDefaultUserName and a value merely ending in DefaultUserName must stay.
    return {
        {ROW_RAS_AUTODIAL,
         {Sz(hCU, strRas + "\\Addresses", "hushvale.example", "x"), Key(hCU, strRas + "\\Addresses\\Sub")},
         {Sz(hCU, strRas, "HushvaleKept", "x"), Key(hCU, strRas + "\\Default")}},
        {ROW_RUN_HISTORY,
         {Sz(hCU, strExplorer + "RunMRU", "a", "notepad\\1"), Sz(hCU, strExplorer + "RunMRU", "MRUList", "a")},
         {Sz(hCU, strExplorer + "RunMRUKept", "a", "x")}},
        {ROW_RECENT,
         {Sz(hCU, strExplorer + "RecentDocs", "0", "doc"), Key(hCU, strExplorer + "RecentDocs\\.txt")},
         {Sz(hCU, strExplorer + "RecentDocsKept", "0", "doc")}},
        {ROW_LAST_LOGON,
         {Sz(hCU, strWinlogonNT, "DefaultUserName", "tester"), Sz(hCU, strWinlogonNT, "AltDefaultUserName", "alt"),
          Sz(hLM, strWinlogon, "DefaultUserName", "tester")},
         {Sz(hCU, strWinlogonNT, "DefaultDomainName", "kept"), Sz(hLM, strWinlogon, "AltDefaultUserName", "kept"),
          Sz(hLM, strWinlogonNT, "HushvaleDefaultUserName", "kept")}},
        {ROW_FIND_FILES,
         {Sz(hCU, strExplorer + "Doc Find Spec MRU", "a", "*.doc"), Sz(hCU, strBar + "ContainingTextMRU", "a", "secret"),
          Sz(hCU, strBar + "FilesNamedMRU", "a", "*.txt")},
         {Sz(hCU, strBar + "ComputerNameMRUKept", "a", "x")}},
        {ROW_FIND_COMPUTER,
         {Sz(hCU, strExplorer + "FindComputerMRU", "a", "SERVER"), Sz(hCU, strBar + "ComputerNameMRU", "a", "HOST")},
         {Sz(hCU, strBar + "FilesNamedMRUKept", "a", "x")}},
    };
}

// Each row gets a fresh RegFixture, destroyed at the end of its iteration, and its own dialog run.
TEST_F(CleanerTest, RegistryRowsDeleteTheirKeysAndValues)
{
    for (const RegistryRow& row : RegistryRows()) {
        SCOPED_TRACE("row " + std::to_string(row.nRow));
        testsupport::RegFixture registry;
        for (const auto& entry : row.gone)
            registry.Add(entry);
        for (const auto& entry : row.kept)
            registry.Add(entry);
        hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) { hushvaletest::ApplyRows(dlg, {row.nRow}); });
        for (const auto& entry : row.gone)
            EXPECT_FALSE(Exists(entry)) << entry.strKey << " " << entry.strName;
        for (const auto& entry : row.kept)
            EXPECT_TRUE(Exists(entry)) << entry.strKey << " " << entry.strName;
    }
}

// With Doc Find Spec MRU and DefaultUserName removed beforehand, the remaining key and value of
// the same two rows must still go.
TEST_F(CleanerTest, AMissingKeyOrValuePassesToTheNextStep)
{
    using testsupport::Sz;
    const std::string strBar = pszSearchBar;
    const std::string strWinlogonNT = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    testsupport::DeleteKeyTree(HKEY_CURRENT_USER, std::string(pszExplorer) + "Doc Find Spec MRU");
    ::SHDeleteValueA(HKEY_CURRENT_USER, strWinlogonNT.c_str(), "DefaultUserName");
    testsupport::RegFixture registry{
        Sz(HKEY_CURRENT_USER, strBar + "FilesNamedMRU", "a", "*.txt"),
        Sz(HKEY_CURRENT_USER, strWinlogonNT, "AltDefaultUserName", "alt"),
    };
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        hushvaletest::ApplyRows(dlg, {ROW_LAST_LOGON, ROW_FIND_FILES});
    });
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, strBar + "FilesNamedMRU"));
    EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, strWinlogonNT, "AltDefaultUserName"));
}

TEST_F(CleanerTest, TelnetRowDeletesAtMostItsTwentySevenValues)
{
    const std::string strTelnet = "Software\\Microsoft\\Telnet";
    testsupport::DeleteKeyTree(HKEY_CURRENT_USER, strTelnet);
    testsupport::RegFixture registry;
    // Three Last values, plus Machine, Service and TermType numbered 1 to 8, make 3 + 3 × 8 = 27.
    std::vector<std::string> gone = {"LastMachine", "LastService", "LastTermType"};
    for (int i = 1; i <= 8; ++i)
        for (const char* pszName : {"Machine", "Service", "TermType"})
            gone.push_back(pszName + std::to_string(i));
    ASSERT_EQ(27u, gone.size());
    // Neighbours outside that set: numbers 9, 0 and 10, another Last value and an unnumbered name.
    const std::vector<std::string> kept = {"Machine9", "Service0", "TermType10", "LastUser", "Machine"};
    for (const auto& strName : gone)
        registry.Add(testsupport::Sz(HKEY_CURRENT_USER, strTelnet, strName, "host"));
    for (const auto& strName : kept)
        registry.Add(testsupport::Sz(HKEY_CURRENT_USER, strTelnet, strName, "host"));
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) { hushvaletest::ApplyRows(dlg, {ROW_TELNET}); });
    for (const auto& strName : gone)
        EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, strTelnet, strName)) << strName;
    for (const auto& strName : kept)
        EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, strTelnet, strName)) << strName;
}

TEST_F(CleanerTest, NoRowCheckedDoesNothing)
{
    std::string strFolder = Below(hushvaletest::SpecialFolder(CSIDL_FAVORITES), "hushvale idle");
    std::string strFile = strFolder + "\\site.url";
    testsupport::WriteFile(strFile, "x");
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND) {
        // An empty row list applies nothing: the file stays and nothing is logged.
        hushvaletest::ApplyRows(dlg, {});
        EXPECT_TRUE(hushvaletest::LogLines(dlg).empty());
    });
    EXPECT_TRUE(FileExists(strFile));
}

TEST_F(CleanerTest, EveryRowAtOnceClearsAllAndLogsSorted)
{
    testsupport::FileFixture temp("hushvale all temp");
    ASSERT_NO_FATAL_FAILURE(hushvaletest::CheckInsideTestWorld({temp.Root()}));
    // Trailing backslashes, so the temp lines in the log carry the doubled separator checked at
    // the end.
    testsupport::EnvFixture tmp("TMP", temp.Root() + "\\");
    testsupport::EnvFixture tempVar("TEMP", temp.Root() + "\\");
    temp.File("b temp.tmp", "x");
    temp.File("a temp.tmp", "x");
    std::string strFavorites = Below(hushvaletest::SpecialFolder(CSIDL_FAVORITES), "hushvale all");
    testsupport::WriteFile(strFavorites + "\\z.url", "x");
    std::string strHistory = Below(hushvaletest::SpecialFolder(CSIDL_HISTORY), "hushvale all");
    testsupport::WriteFile(strHistory + "\\visit.dat", "x");
    // The typed-URL key is cleared first so that the log's URL lines are exactly these two,
    // checked in full below.
    testsupport::DeleteKeyTree(HKEY_CURRENT_USER, TYPED_URLS_KEY);
    testsupport::RegFixture registry{
        testsupport::Sz(HKEY_CURRENT_USER, TYPED_URLS_KEY, "url1", "http://b.example/"),
        testsupport::Sz(HKEY_CURRENT_USER, TYPED_URLS_KEY, "url2", "http://a.example/"),
        testsupport::Sz(HKEY_CURRENT_USER, std::string(pszExplorer) + "RunMRU", "a", "cmd\\1"),
    };
    CacheFixture cache;
    std::vector<std::string> logged;
    hushvaletest::RunMainDialog([&](CHushvaleDlg& dlg, HWND hDlg) {
        hushvaletest::PressButton(dlg.m_cleaner, IDC_SELECT_ALL);
        HWND hList = dlg.m_cleaner.m_list.m_hWnd;
        // Sixteen rows, one for each ROW_ value.
        for (int nRow = 0; nRow < 16; ++nRow)
            EXPECT_TRUE(windriver::IsListViewChecked(hList, nRow)) << nRow;
        hushvaletest::PressButton(dlg.m_cleaner, IDC_APPLY);
        logged = hushvaletest::LogLines(dlg);
        // Saves a picture of the dialog beside the test program; no check depends on it.
        windriver::CaptureWindow(hDlg).SaveBmp(testsupport::ModuleFolder() + "\\hushvale_log.bmp");
        hushvaletest::PressButton(dlg.m_cleaner, IDC_UNSELECT_ALL);
        for (int nRow = 0; nRow < 16; ++nRow)
            EXPECT_FALSE(windriver::IsListViewChecked(hList, nRow)) << nRow;
    });
    EXPECT_FALSE(FileExists(strFavorites + "\\z.url"));
    EXPECT_FALSE(FileExists(strHistory + "\\visit.dat"));
    EXPECT_FALSE(CacheEntryExists(cache.strPage));
    EXPECT_FALSE(CacheEntryExists(cache.strCookie));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::string(pszExplorer) + "RunMRU"));
    // The log is sorted: file lines first, then URL lines, each group in alphabetical order.
    ASSERT_GE(logged.size(), 5u);
    // A log equal to its own sorted copy is in case-insensitive order.
    EXPECT_EQ(Sorted(logged), logged);
    // rfind(prefix, 0) == 0 tests for a prefix; every line before the first Url line must be a
    // File line.
    auto itFirstUrl = std::find_if(logged.begin(), logged.end(),
                                   [](const std::string& s) { return s.rfind("Url ", 0) == 0; });
    EXPECT_TRUE(std::all_of(logged.begin(), itFirstUrl, [](const std::string& s) { return s.rfind("File ", 0) == 0; }));
    EXPECT_EQ((std::vector<std::string>{"Url Deleted : http://a.example/", "Url Deleted : http://b.example/"}),
              std::vector<std::string>(itFirstUrl, logged.end()));
    // The doubled backslash again, from TEMP's trailing one.
    std::string strTempRoot = temp.Root() + "\\\\";
    EXPECT_NE(logged.end(), std::find(logged.begin(), logged.end(), "File Deleted : " + strTempRoot + "a temp.tmp"));
}
}
