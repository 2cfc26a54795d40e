// What a scan remembers of the file system never changes an answer: the next scan sees files
// created or removed since, and a scan reads the PATH and the current folder anew at every lookup.
#include "checkerfixture.h"

#include "checkers/areakeys.h"
#include "core/errorlist.h"
#include "scan/registryscanner.h"
#include "core/scanobserver.h"

#include <functional>

using namespace testsupport;

namespace
{
const HKEY HKLM = HKEY_LOCAL_MACHINE;
const HKEY HKCU = HKEY_CURRENT_USER;
const std::string kAppPaths = APP_PATHS_KEY "\\";
const std::string kHelp = HELP_FILES_KEY;
const std::string kSharedDlls = SHARED_DLLS_KEY;
const std::string kRun = RUN_KEY;
const UINT kAreas = AREA_APP_PATHS | AREA_HELP_FILES | AREA_SHARED_DLLS | AREA_STARTUP;

// A record of one of the fixture's entries: its area and the entry's marker, "CwMemo<n>".
struct Marked
{
    UINT nArea;
    std::string strMarker;
    bool operator==(const Marked& other) const
    {
        return nArea == other.nArea && strMarker == other.strMarker;
    }
};
std::ostream& operator<<(std::ostream& os, const Marked& m)
{
    return os << "{0x" << std::hex << m.nArea << std::dec << ", " << m.strMarker << "}";
}

// Runs a hook when the start-up area begins, between the lookups of the earlier areas and its own.
class StartupHook : public CScanObserver
{
public:
    explicit StartupHook(std::function<void()> hook) : m_hook(hook) {}
    void OnArea(UINT nArea, BOOL bBegin) override
    {
        if (nArea == AREA_STARTUP && bBegin)
            m_hook();
    }
    void OnProgress() override {}

private:
    std::function<void()> m_hook;
};

// The fixture's records of one scan of kAreas, in scan order.
std::vector<Marked> ScanMarked(CScanObserver* pObserver = NULL)
{
    CErrorList list;
    CRegistryScanner* pScanner = GetScanner();
    pScanner->SetAreas(kAreas);
    pScanner->SetObserver(pObserver);
    pScanner->Scan(&list, FALSE);
    pScanner->SetObserver(NULL);
    std::vector<Marked> marked;
    for (CRegistryError* pError : list.GetList()) {
        ScanRecord record = TextsOf(pError);
        size_t nAt = record.strLocation.find("CwMemo");
        if (nAt != std::string::npos)
            marked.push_back({record.nArea, record.strLocation.substr(nAt, 7)});
    }
    return marked;
}
}

TEST_F(CheckerTest, FilesCreatedOrRemovedBetweenTwoScansAreSeenByTheNext)
{
    EnvFixture path("PATH", files.Folder("bin"));
    struct MemoCase
    {
        UINT nArea;
        std::string strMarker;
        RegEntry entry;
        std::string strFile;  // what the entry names, below the fixture's folder
    };
    const MemoCase cases[] = {
        {AREA_APP_PATHS, "CwMemo1", Sz(HKLM, kAppPaths + "CwMemo1.exe", "", Root() + "\\m1.exe"),
         "m1.exe"},
        {AREA_HELP_FILES, "CwMemo2", Sz(HKLM, kHelp, "CwMemo2.hlp", Root()), "CwMemo2.hlp"},
        {AREA_SHARED_DLLS, "CwMemo3", Dword(HKLM, kSharedDlls, Root() + "\\CwMemo3.dll", 1),
         "CwMemo3.dll"},
        // Found below a folder of the PATH.
        {AREA_SHARED_DLLS, "CwMemo4", Dword(HKLM, kSharedDlls, "CwMemo4.dll", 1),
         "bin\\CwMemo4.dll"},
        {AREA_STARTUP, "CwMemo5", Sz(HKCU, kRun, "CwMemo5", "\"" + Root() + "\\m 5.exe\" /tray"),
         "m 5.exe"},
        // Found with ".exe" below a folder of the PATH.
        {AREA_STARTUP, "CwMemo6", Sz(HKCU, kRun, "CwMemo6", "m6tool /x"), "bin\\m6tool.exe"},
    };
    RegFixture reg;
    std::vector<Marked> all;
    for (const MemoCase& c : cases) {
        reg.Add(c.entry);
        all.push_back({c.nArea, c.strMarker});
    }

    // Asked first while the files are missing, then once they exist; then the other way round.
    EXPECT_EQ(ScanMarked(), all);
    for (const MemoCase& c : cases)
        files.File(c.strFile);
    EXPECT_EQ(ScanMarked(), std::vector<Marked>{});
    for (const MemoCase& c : cases)
        ASSERT_TRUE(DeleteFileA(files.Path(c.strFile).c_str())) << c.strFile;
    EXPECT_EQ(ScanMarked(), all);
}

TEST_F(CheckerTest, PathAndCurrentFolderChangedDuringAScanAreReadAnew)
{
    // The same name is looked up by an earlier area and by the start-up area, with the PATH or the
    // current folder changed in between: each lookup answers for what holds at its time.
    files.File("bin\\CwMemo7.dll");
    files.File("bin\\CwMemo8.exe");
    std::string strWith = files.Path("bin");
    std::string strWithout = files.Folder("empty");
    EnvFixture path("PATH", strWithout);
    RegFixture reg{
        Dword(HKLM, kSharedDlls, "CwMemo7.dll", 1),
        Sz(HKCU, kRun, "CwMemo7", "CwMemo7.dll"),
        Sz(HKLM, kAppPaths + "CwMemo8.exe", "", "CwMemo8.exe"),
        Sz(HKCU, kRun, "CwMemo8", "CwMemo8.exe"),
    };
    char szOld[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, szOld);
    auto SetPath = [](const std::string& strPath) {
        return [strPath] { SetEnvironmentVariableA("PATH", strPath.c_str()); };
    };
    auto SetFolder = [](const std::string& strFolder) {
        return [strFolder] { SetCurrentDirectoryA(strFolder.c_str()); };
    };
    struct ChangeCase
    {
        const char* pszWhat;
        std::function<void()> before, during;
        std::vector<Marked> expected;
    };
    const ChangeCase cases[] = {
        {"PATH gains the folder", SetPath(strWithout), SetPath(strWith),
         {{AREA_APP_PATHS, "CwMemo8"}, {AREA_SHARED_DLLS, "CwMemo7"}}},
        {"PATH loses the folder", SetPath(strWith), SetPath(strWithout),
         {{AREA_APP_PATHS, "CwMemo8"}, {AREA_STARTUP, "CwMemo7"}, {AREA_STARTUP, "CwMemo8"}}},
        {"current folder becomes the file's", SetFolder(strWithout), SetFolder(strWith),
         {{AREA_APP_PATHS, "CwMemo8"}, {AREA_SHARED_DLLS, "CwMemo7"}}},
        {"current folder leaves the file's", SetFolder(strWith), SetFolder(strWithout),
         {{AREA_STARTUP, "CwMemo7"}, {AREA_STARTUP, "CwMemo8"}}},
    };
    for (const ChangeCase& c : cases) {
        SetEnvironmentVariableA("PATH", strWithout.c_str());
        SetCurrentDirectoryA(strWithout.c_str());
        c.before();
        StartupHook hook(c.during);
        EXPECT_EQ(ScanMarked(&hook), c.expected) << c.pszWhat;
    }
    SetCurrentDirectoryA(szOld);
}
