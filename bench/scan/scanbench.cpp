// Seeds the registry with a large, half-broken set of entries for every area (imported through
// regedit.exe from a REGEDIT4 file), then times the full nine-area scan against a bare walk that
// opens and enumerates the same keys and values with no checks, three rounds, and removes the seed
// again. With --before, each round also runs the scan of another build of this program (an
// earlier engine) in a process of its own, and the two scans' records are compared by hash.
//
//   scan.exe [scale] [--before OTHER\scan.exe] [--by-area]   scale 1 (default): 50,000 CLSIDs, ...
//       --by-area first times each area alone against the bare walk of its keys, one round
//   scan.exe --scan-once RESULT_FILE              one scan of the registry as it is
//   scan.exe --repair [scale]                     scale 0.25 by default: the repair of every
//       record that the scan finds, through the backup manager as "Fix errors" makes it, against
//       the same exports and deletions without the session file (the seed is written again in
//       between)
#include "backup/backupkeyaction.h"
#include "backup/backupmanager.h"
#include "backup/backupvalueaction.h"
#include "checkers/areakeys.h"
#include "core/areas.h"
#include "core/errorlist.h"
#include "core/registryenumerator.h"
#include "core/registryerror.h"
#include "scan/registryscanner.h"
#include "callcounter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A steady clock, so wall-clock adjustments do not enter the times.
typedef std::chrono::steady_clock Clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// REGEDIT4 quoting: backslashes and quotes escaped.
std::string Quote(const std::string& strText)
{
    std::string strQuoted = "\"";
    for (char ch : strText) {
        if (ch == '\\' || ch == '"')
            strQuoted += '\\';
        strQuoted += ch;
    }
    return strQuoted + "\"";
}

// Formats one integer into at most 127 characters; longer output is cut off.
std::string Numbered(const char* pszFormat, int n)
{
    char szText[128];
    snprintf(szText, sizeof(szText), pszFormat, n);
    return szText;
}

// Hive prefixes end in a backslash so that a relative key path can be appended directly.
const char kHklm[] = "HKEY_LOCAL_MACHINE\\";
const char kHkcu[] = "HKEY_CURRENT_USER\\";
const char kHkcr[] = "HKEY_CLASSES_ROOT\\";
const std::string kAppPaths = APP_PATHS_KEY;
const std::string kUninstall = UNINSTALL_KEY;
const std::string kServices = SERVICES_KEY;
const std::string kSharedDlls = SHARED_DLLS_KEY;
const std::string kHelp = HELP_FILES_KEY;
const std::string kFonts = FONTS_KEY;
const std::string kRun = RUN_KEY;

// Number of seeded entries per area.
struct Counts
{
    int nClsids, nTypeLibs, nExtensions, nProgIds, nAppIds, nAppPaths, nUninstall, nServices,
        nSharedDlls, nHelpFiles, nFonts, nRun;
};

// Each base count is scaled and truncated, but never goes below 1. Scale 0.25 gives 12,500 CLSIDs
// and 50 Run values per hive; a tiny scale gives 1 of each.
Counts Scaled(double dScale)
{
    auto n = [dScale](int nBase) { return std::max(1, static_cast<int>(nBase * dScale)); };
    return {n(50000), n(20000), n(5000), n(5000), n(2000), n(2000),
            n(2000),  n(500),   n(4000), n(1000), n(1000), n(200)};
}

// Files that exist in every prefix, for the valid half of the seed.
std::vector<std::string> ExistingFiles()
{
    // Collects at most 300 DLL paths from the system directory. The fallback entry keeps the list
    // non-empty, so existing[n % existing.size()] never divides by zero.
    char szSystem[MAX_PATH];
    GetSystemDirectoryA(szSystem, MAX_PATH);
    std::vector<std::string> files;
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA((std::string(szSystem) + "\\*.dll").c_str(), &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        do
            files.push_back(std::string(szSystem) + "\\" + data.cFileName);
        while (files.size() < 300 && FindNextFileA(hFind, &data));
        FindClose(hFind);
    }
    if (files.empty())
        files.push_back(std::string(szSystem) + "\\kernel32.dll");
    return files;
}

// The seed as two REGEDIT4 texts: one that writes it, one that removes it.
struct Seed
{
    // Both texts start with the REGEDIT4 header. nEntries counts values written, not keys.
    std::string strWrite = "REGEDIT4\r\n\r\n";
    std::string strRemove = "REGEDIT4\r\n\r\n";
    int nEntries = 0;

    void Key(const std::string& strKey) { strWrite += "\r\n[" + strKey + "]\r\n"; }
    void Value(const std::string& strName, const std::string& strData)
    {
        // An empty name writes the key's default value as @.
        strWrite += (strName.empty() ? "@" : Quote(strName)) + "=" + strData + "\r\n";
        ++nEntries;
    }
    // [-key] removes the key with its whole subtree.
    void RemoveKey(const std::string& strKey) { strRemove += "\r\n[-" + strKey + "]\r\n"; }
    void RemoveValues(const std::string& strKey, const std::vector<std::string>& names)
    {
        // "name"=- removes only that value and leaves the key in place.
        strRemove += "\r\n[" + strKey + "]\r\n";
        for (const std::string& strName : names)
            strRemove += Quote(strName) + "=-\r\n";
    }
};

Seed BuildSeed(const Counts& c)
{
    Seed seed;
    std::vector<std::string> existing = ExistingFiles();
    // Odd n gets the formatted missing path and even n a real system file, so half the seed is
    // broken. For example, n = 3 gives srv00003.dll under Seed Gone, and n = 4 gives existing[4 %
    // size].
    auto File = [&](int n, const char* pszMissing) {
        return n % 2 ? Numbered(pszMissing, n) : existing[n % existing.size()];
    };

    for (int n = 0; n < c.nClsids; ++n) {
        // %012d pads n to twelve digits, so only the last GUID group changes with n.
        std::string strKey = kHkcr + Numbered("CLSID\\{BE5C0000-0000-0000-0000-%012d}", n);
        seed.Key(strKey);
        seed.Value("", Quote("Seeded class"));
        seed.Key(strKey + "\\InprocServer32");
        seed.Value("", Quote(File(n, "C:\\Program Files\\Seed Gone\\srv%05d.dll")));
        seed.Value("ThreadingModel", Quote("Both"));
        // Removing the CLSID key also removes its InprocServer32 subkey.
        seed.RemoveKey(strKey);
    }
    for (int n = 0; n < c.nTypeLibs; ++n) {
        std::string strKey = kHkcr + Numbered("TypeLib\\{BE5C0001-0000-0000-0000-%012d}", n);
        seed.Key(strKey + "\\1.0");
        seed.Value("", Quote("Seeded library"));
        seed.Key(strKey + "\\1.0\\0\\win32");
        seed.Value("", Quote(File(n, "C:\\Program Files\\Seed Gone\\lib%05d.tlb")));
        seed.Key(strKey + "\\1.0\\FLAGS");
        seed.Value("", Quote("0"));
        seed.Key(strKey + "\\1.0\\HELPDIR");
        seed.Value("", Quote("C:\\Program Files\\Seed"));
        seed.RemoveKey(strKey);
    }
    for (int n = 0; n < c.nProgIds; ++n) {
        std::string strKey = kHkcr + Numbered("Bench.Prog%05d", n);
        seed.Key(strKey);
        seed.Value("", Quote("Seeded ProgID"));
        seed.Key(strKey + "\\CLSID");
        // n % nClsids makes every ProgID name a CLSID that the seed creates.
        seed.Value("", Quote(Numbered("{BE5C0000-0000-0000-0000-%012d}", n % c.nClsids)));
        seed.RemoveKey(strKey);
    }
    for (int n = 0; n < c.nExtensions; ++n) {
        // Every other extension names a ProgID that does not exist.
        std::string strKey = kHkcr + Numbered(".bench%05d", n);
        seed.Key(strKey);
        // An even n names Bench.Prog<n % nProgIds>, which always exists. An odd n names a
        // Bench.Gone key that is never written.
        seed.Value("", Quote(Numbered(n % 2 ? "Bench.Gone%05d" : "Bench.Prog%05d",
                                      n % c.nProgIds)));
        seed.RemoveKey(strKey);
    }
    for (int n = 0; n < c.nAppIds; ++n) {
        std::string strGuid = Numbered("{BE5C0002-0000-0000-0000-%012d}", n);
        // Only even n get an AppID GUID key. Every executable key names its GUID, so odd ones name
        // a missing AppID.
        if (n % 2 == 0) {
            seed.Key(kHkcr + std::string("AppID\\") + strGuid);
            seed.Value("", Quote("Seeded application"));
            seed.RemoveKey(kHkcr + std::string("AppID\\") + strGuid);
        }
        std::string strKey = kHkcr + Numbered("AppID\\bench%05d.exe", n);
        seed.Key(strKey);
        seed.Value("AppID", Quote(strGuid));
        seed.RemoveKey(strKey);
    }
    for (int n = 0; n < c.nAppPaths; ++n) {
        std::string strKey = kHklm + kAppPaths + Numbered("\\bench%05d.exe", n);
        seed.Key(strKey);
        seed.Value("", Quote(File(n, "C:\\Program Files\\Seed Gone\\app%05d.exe")));
        seed.Value("Path", Quote("C:\\Program Files\\Seed"));
        seed.RemoveKey(strKey);
    }
    for (int n = 0; n < c.nUninstall; ++n) {
        std::string strKey = kHklm + kUninstall + Numbered("\\Bench%05d", n);
        seed.Key(strKey);
        seed.Value("DisplayName", Quote(Numbered("Seeded program %d", n)));
        seed.Value("UninstallString",
                   Quote("\"" + File(n, "C:\\Program Files\\Seed Gone\\unins%05d.exe") + "\" /x"));
        seed.RemoveKey(strKey);
    }
    for (int n = 0; n < c.nServices; ++n) {
        // Disabled, so that Wine never tries to start them.
        std::string strKey = kHklm + kServices + Numbered("\\BenchSvc%05d", n);
        seed.Key(strKey);
        // Start 4 is the disabled start type.
        seed.Value("Start", "dword:00000004");
        seed.Value("Type", "dword:00000001");
        seed.Value("ImagePath", Quote(File(n, "\\SystemRoot\\system32\\drivers\\seed%05d.sys")));
        seed.RemoveKey(strKey);
    }
    // Areas held as many values under one fixed key. A null pszMissing writes DWORD 1 as the data;
    // otherwise the data is a path from File.
    struct ValueArea
    {
        std::string strRoot;
        std::string strKey;
        int nCount;
        const char* pszName;
        const char* pszMissing;
    };
    const ValueArea valueAreas[] = {
        {kHklm, kSharedDlls, c.nSharedDlls, "C:\\Program Files\\Seed\\shared%05d.dll", nullptr},
        {kHklm, kHelp, c.nHelpFiles, "bench%05d.hlp", "C:\\Program Files\\Seed Gone"},
        {kHklm, kFonts, c.nFonts, "Bench %05d (TrueType)", "C:\\Program Files\\Seed\\f%05d.ttf"},
        {kHklm, kRun, c.nRun, "Bench%05d", "C:\\Program Files\\Seed Gone\\run%05d.exe /tray"},
        {kHkcu, kRun, c.nRun, "Bench%05d", "C:\\Program Files\\Seed Gone\\run%05d.exe /tray"},
    };
    for (const ValueArea& area : valueAreas) {
        std::vector<std::string> names;
        // The key is only opened again, not removed, since it is one of the areas' own keys;
        // RemoveValues lists just the seeded names.
        seed.Key(area.strRoot + area.strKey);
        for (int n = 0; n < area.nCount; ++n) {
            names.push_back(Numbered(area.pszName, n));
            if (!area.pszMissing)
                seed.Value(names.back(), "dword:00000001");
            else
                seed.Value(names.back(), Quote(File(n, area.pszMissing)));
        }
        seed.RemoveValues(area.strRoot + area.strKey, names);
    }
    return seed;
}

// Runs a command line and waits for its end.
bool Run(std::string strCommand)
{
    // strCommand is taken by value because CreateProcessA needs a writable buffer. true means the
    // process started and ended, not that it succeeded.
    STARTUPINFOA si;
    ZeroMemory(&si, sizeof(si));
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi;
    ZeroMemory(&pi, sizeof(pi));
    if (!CreateProcessA(NULL, &strCommand[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return false;
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

// Imports a REGEDIT4 text through regedit.exe and waits for it.
bool Import(const std::string& strText, const char* pszFileName)
{
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    std::string strFile = std::string(szTemp) + pszFileName;
    // The text is written as raw bytes; regedit /s imports it without prompting and the file is
    // deleted afterwards. false comes back if the file cannot be opened or regedit cannot start.
    FILE* pFile = fopen(strFile.c_str(), "wb");
    if (!pFile)
        return false;
    fwrite(strText.data(), 1, strText.size(), pFile);
    fclose(pFile);

    bool bRun = Run("regedit.exe /s \"" + strFile + "\"");
    DeleteFileA(strFile.c_str());
    return bRun;
}


// The walks of the nine checkers, in scan order.
struct Walk
{
    // nMode holds ENUM_KEYS and/or ENUM_VALUES bits. nDepth is the deepest level to descend to: 0
    // keeps to the root key, -1 has no limit.
    HKEY hRoot;
    const char* pszPath;
    int nMode;
    int nDepth;
};

// The positions in this array are the indices that kAreaWalks uses. The root of HKEY_CLASSES_ROOT
// is walked twice, once for COM objects and once for file types.
const Walk kCheckerWalks[] = {
    {HKEY_LOCAL_MACHINE, APP_PATHS_KEY, ENUM_KEYS, 0},
    {HKEY_CLASSES_ROOT, "CLSID", ENUM_KEYS, 0},
    {HKEY_CLASSES_ROOT, "AppID", ENUM_KEYS, 0},
    {HKEY_CLASSES_ROOT, "", ENUM_KEYS, 0},
    {HKEY_CLASSES_ROOT, "TypeLib", ENUM_VALUES, -1},
    {HKEY_CLASSES_ROOT, "", ENUM_KEYS, 0},
    {HKEY_LOCAL_MACHINE, SERVICES_KEY, ENUM_KEYS, 0},
    {HKEY_LOCAL_MACHINE, FONTS_KEY, ENUM_VALUES, 0},
    {HKEY_LOCAL_MACHINE, HELP_FILES_KEY, ENUM_VALUES, 0},
    {HKEY_LOCAL_MACHINE, SHARED_DLLS_KEY, ENUM_VALUES, 0},
    {HKEY_LOCAL_MACHINE, RUN_KEY, ENUM_VALUES, 0},
    {HKEY_CURRENT_USER, RUN_KEY, ENUM_VALUES, 0},
    {HKEY_LOCAL_MACHINE, UNINSTALL_KEY, ENUM_KEYS, 0},
};

// The registry calls of one walk and nothing else, written out here rather than taken from the
// engine's enumerator, so that a faster enumerator shows against it: each loop runs until its
// call fails, the subkeys are enumerated once more for the descent.
long long BareWalk(HKEY hRoot, const std::string& strPath, int nMode, int nDepth, int nMaxDepth)
{
    // A key that cannot be opened adds nothing. The result counts the values and subkeys reported,
    // by the modes' bits, over the whole walk.
    HKEY hKey = NULL;
    if (RegOpenKeyExA(hRoot, strPath.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return 0;
    long long nReported = 0;
    char szName[1024];
    DWORD dwName, dwType, dwSize;
    if (nMode & ENUM_VALUES) {
        // nReported grows only in the increment, after a successful call, so failing at index k
        // leaves k counted.
        for (DWORD dwIndex = 0;; ++dwIndex, ++nReported) {
            // dwName is reset before each call because RegEnumValueA and RegEnumKeyExA overwrite
            // it with the name's length.
            dwName = sizeof(szName);
            if (RegEnumValueA(hKey, dwIndex, szName, &dwName, NULL, &dwType, NULL, &dwSize) !=
                ERROR_SUCCESS)
                break;
        }
    }
    if (nMode & ENUM_KEYS) {
        for (DWORD dwIndex = 0;; ++dwIndex, ++nReported) {
            dwName = sizeof(szName);
            if (RegEnumKeyExA(hKey, dwIndex, szName, &dwName, NULL, NULL, NULL, NULL) !=
                ERROR_SUCCESS)
                break;
        }
    }
    // The subkeys are enumerated a second time for the descent, as the real walks do. Depth -1
    // recurses everywhere, while nDepth 0 with nMaxDepth 0 stops at the root.
    if (nMaxDepth < 0 || nDepth < nMaxDepth) {
        for (DWORD dwIndex = 0;; ++dwIndex) {
            dwName = sizeof(szName);
            if (RegEnumKeyExA(hKey, dwIndex, szName, &dwName, NULL, NULL, NULL, NULL) !=
                ERROR_SUCCESS)
                break;
            nReported += BareWalk(hRoot, strPath + "\\" + std::string(szName, dwName), nMode,
                                  nDepth + 1, nMaxDepth);
        }
    }
    RegCloseKey(hKey);
    return nReported;
}

// The walks of kCheckerWalks that each area's checker makes, for the times by area.
struct AreaWalks
{
    // The area's bit, its printed name and the indices of its walks in kCheckerWalks.
    UINT nArea;
    const char* pszName;
    std::vector<int> walks;
};

const AreaWalks kAreaWalks[] = {
    {AREA_APP_PATHS, "app paths", {0}},     {AREA_COM_OBJECTS, "COM objects", {1, 2, 3, 4}},
    {AREA_FILE_ASSOC, "file types", {5}},   {AREA_SERVICES, "services", {6}},
    {AREA_FONTS, "fonts", {7}},             {AREA_HELP_FILES, "help files", {8}},
    {AREA_SHARED_DLLS, "shared DLLs", {9}}, {AREA_STARTUP, "start-up", {10, 11}},
    {AREA_UNINSTALL, "uninstall", {12}},
};

struct WalkResult
{
    double dSeconds = 0;
    long long nReported = 0;
    CallCounts calls;
};

// Counters are cleared first, so the result holds only the calls of these walks.
WalkResult BareWalks()
{
    WalkResult result;
    ResetCallCounts();
    Clock::time_point start = Clock::now();
    for (const Walk& walk : kCheckerWalks)
        result.nReported += BareWalk(walk.hRoot, walk.pszPath, walk.nMode, 0, walk.nDepth);
    result.dSeconds = SecondsSince(start);
    result.calls = GetCallCounts();
    return result;
}

struct ScanResult
{
    double dSeconds = 0;
    int nRecords = 0;
    unsigned long long nHash = 0;
    long long nVisited = 0;
    CallCounts calls;
};

// FNV-1a over every record's area, location and reason, in list order.
unsigned long long HashRecords(const CErrorList& list)
{
    unsigned long long nHash = 14695981039346656037ull;
    // Each text is followed by a newline, the extra step at n == length, so "ab" then "c" hashes
    // differently from "a" then "bc".
    auto Add = [&nHash](const CString& strText) {
        for (int n = 0; n <= strText.GetLength(); ++n) {
            nHash ^= static_cast<unsigned char>(n < strText.GetLength() ? strText[n] : '\n');
            nHash *= 1099511628211ull;
        }
    };
    for (CRegistryError* pError : list.GetList()) {
        CString strArea, strLocation, strReason;
        // The area is hashed as hexadecimal text.
        strArea.Format("%x", pError->GetArea());
        pError->GetLocation(strLocation);
        pError->GetReason(strReason);
        Add(strArea);
        Add(strLocation);
        Add(strReason);
    }
    return nHash;
}

ScanResult FullScan()
{
    ScanResult result;
    CErrorList list;
    // The scanner is set to every area with no observer before the counters are cleared, so only
    // Scan's own calls are counted.
    CRegistryScanner* pScanner = GetScanner();
    pScanner->SetAreas(AREA_ALL);
    pScanner->SetObserver(NULL);
    ResetCallCounts();
    Clock::time_point start = Clock::now();
    pScanner->Scan(&list, FALSE);
    result.dSeconds = SecondsSince(start);
    result.calls = GetCallCounts();
    result.nRecords = list.GetCount();
    result.nHash = HashRecords(list);
    // Keys plus values that the scanner visited.
    result.nVisited = static_cast<long long>(pScanner->GetKeyCount()) + pScanner->GetValueCount();
    return result;
}

// ScanOnce writes and ScanBy reads these eight fields in this order; a change to one must match
// the other.
const char kResultFormat[] = "%lf %d %llx %lld %lld %lld %lld %zu";

// Each area alone: the bare walk of its keys, then its scan, with the calls of each.
void TimeByArea()
{
    // Per area, the columns show the bare walk's time and registry calls, scan time / bare time,
    // then the scan's time, registry and file calls and record count.
    printf("%-12s %9s %9s %6s  %9s %9s %8s %7s\n", "area", "bare", "calls", "", "scan",
           "registry", "file", "records");
    for (const AreaWalks& area : kAreaWalks) {
        ResetCallCounts();
        Clock::time_point start = Clock::now();
        for (int nWalk : area.walks) {
            const Walk& walk = kCheckerWalks[nWalk];
            BareWalk(walk.hRoot, walk.pszPath, walk.nMode, 0, walk.nDepth);
        }
        double dBare = SecondsSince(start);
        CallCounts bareCalls = GetCallCounts();

        CErrorList list;
        CRegistryScanner* pScanner = GetScanner();
        pScanner->SetAreas(area.nArea);
        pScanner->SetObserver(NULL);
        ResetCallCounts();
        start = Clock::now();
        pScanner->Scan(&list, FALSE);
        double dScan = SecondsSince(start);
        CallCounts scanCalls = GetCallCounts();
        printf("%-12s %7.2f s %9lld %5.2fx  %7.2f s %9lld %8lld %7d\n", area.pszName, dBare,
               bareCalls.nRegistry, dScan / dBare, dScan, scanCalls.nRegistry, scanCalls.nFile,
               list.GetCount());
        // Flushed so each area's line appears as soon as it is done.
        fflush(stdout);
    }
    printf("\n");
}

// One scan of the registry as it is, its result written to a file: what another build of this
// program runs for the "before" column.
int ScanOnce(const char* pszResultFile)
{
    // Returns 1 when the result file cannot be opened, otherwise 0.
    ScanResult result = FullScan();
    FILE* pFile = fopen(pszResultFile, "w");
    if (!pFile)
        return 1;
    fprintf(pFile, kResultFormat, result.dSeconds, result.nRecords, result.nHash, result.nVisited,
            result.calls.nRegistry, result.calls.nFile, result.calls.nWait,
            result.calls.nDistinctPaths);
    fclose(pFile);
    return 0;
}

// The same scan by another build of this program, in a process of its own.
bool ScanBy(const std::string& strProgram, ScanResult* pResult)
{
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    std::string strFile = std::string(szTemp) + "scanbench-before.txt";
    // The other build runs with --scan-once on a fixed temporary file, which is read back and
    // deleted.
    std::string strCommand = "\"" + strProgram + "\" --scan-once \"" + strFile + "\"";
    if (!Run(strCommand))
        return false;
    FILE* pFile = fopen(strFile.c_str(), "r");
    if (!pFile)
        return false;
    int nRead = fscanf(pFile, kResultFormat, &pResult->dSeconds, &pResult->nRecords,
                       &pResult->nHash, &pResult->nVisited, &pResult->calls.nRegistry,
                       &pResult->calls.nFile, &pResult->calls.nWait,
                       &pResult->calls.nDistinctPaths);
    fclose(pFile);
    DeleteFileA(strFile.c_str());
    // Succeeds only when all eight fields were parsed.
    return nRead == 8;
}

// The host's load average, when Wine shows the host's /proc.
std::string LoadAverage()
{
    // Under Wine the Z: drive shows the host's root; "?" is returned when the file cannot be read.
    FILE* pFile = fopen("Z:\\proc\\loadavg", "r");
    if (!pFile)
        return "?";
    char szLine[64] = "";
    if (!fgets(szLine, sizeof(szLine), pFile))
        szLine[0] = '\0';
    fclose(pFile);
    std::string strLoad(szLine);
    // Keeps the first three space-separated fields. For "0.52 0.61 0.70 1/234 5678" the searches
    // stop at 4, 9 and 14, giving "0.52 0.61 0.70". With fewer spaces the search reaches npos and
    // the whole line is kept.
    size_t nThird = 0;
    for (int n = 0; n < 3 && nThird != std::string::npos; ++n)
        nThird = strLoad.find(' ', nThird + (n ? 1 : 0));
    return strLoad.substr(0, nThird);
}

struct RepairResult
{
    double dSeconds = 0;
    int nRecords = 0;
    int nFixed = 0;
    CallCounts calls;
};

// Every record of a fresh scan of the seed, in the list's order.
std::vector<CRegistryError*> ScanRecords(CErrorList& list)
{
    // The vector copies the list's record pointers, so they are used only while the caller's list
    // lives.
    CRegistryScanner* pScanner = GetScanner();
    pScanner->SetAreas(AREA_ALL);
    pScanner->SetObserver(NULL);
    pScanner->Scan(&list, FALSE);
    return std::vector<CRegistryError*>(list.GetList().begin(), list.GetList().end());
}

// The exports and deletions of the repair, each made as the backup manager makes it, with no
// session file.
RepairResult RepairWithoutSession(const std::vector<CRegistryError*>& records)
{
    RepairResult result;
    result.nRecords = static_cast<int>(records.size());
    ResetCallCounts();
    Clock::time_point start = Clock::now();
    for (CRegistryError* pError : records) {
        CBackupTarget target;
        // A record without a target is skipped: it stays in nRecords but is not counted as fixed.
        if (!pError->GetTarget(target))
            continue;
        // A value target gets a value action and any other a key action. A record counts as fixed
        // only when CanApply and Apply both succeed, and each action is deleted after use.
        CBackupAction* pAction =
            target.bValue ? static_cast<CBackupAction*>(new CBackupValueAction(
                                target.hRoot, target.strParentPath, target.strName))
                          : new CBackupKeyAction(target.hRoot, target.strParentPath,
                                                 target.strName);
        if (pAction->CanApply() && pAction->Apply())
            ++result.nFixed;
        delete pAction;
    }
    result.dSeconds = SecondsSince(start);
    result.calls = GetCallCounts();
    return result;
}

// The repair as "Fix errors" makes it, through the backup manager and its session file.
RepairResult RepairThroughManager(const std::vector<CRegistryError*>& records)
{
    RepairResult result;
    result.nRecords = static_cast<int>(records.size());
    std::vector<BOOL> fixed;
    ResetCallCounts();
    Clock::time_point start = Clock::now();
    GetBackupManager()->FixErrors(records, fixed);
    result.dSeconds = SecondsSince(start);
    result.calls = GetCallCounts();
    // FixErrors fills fixed, one flag per record, and the TRUE entries are counted.
    result.nFixed = static_cast<int>(std::count(fixed.begin(), fixed.end(), TRUE));
    return result;
}

void PrintRepair(const char* pszName, const RepairResult& r)
{
    // std::max(1, ...) keeps the per-record time finite when the scan found nothing.
    printf("%-24s %8.2f s  %6d of %6d records fixed  %7.1f us per record\n"
           "%-24s %lld registry calls, %lld flushes in %.2f s, %lld other file calls in %.2f s\n",
           pszName, r.dSeconds, r.nFixed, r.nRecords, r.dSeconds * 1e6 / std::max(1, r.nRecords),
           "", r.calls.nRegistry, r.calls.nFlush, r.calls.dFlushSeconds, r.calls.nFileWrite,
           r.calls.dFileWriteSeconds);
}

// The argument is copied, so the caller's order is kept. Index size / 2 is the middle of three, or
// the upper middle for an even count.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintScan(const char* pszName, double dSeconds, const ScanResult& r, double dBare)
{
    printf("%-16s %8.2f s  %5.2f x bare  %8lld counted  %6d records  hash %016llx\n"
           "%-16s %lld registry, %lld file (%zu distinct paths), %lld wait calls\n",
           pszName, dSeconds, dSeconds / dBare, r.nVisited, r.nRecords, r.nHash, "",
           r.calls.nRegistry, r.calls.nFile, r.calls.nDistinctPaths, r.calls.nWait);
}
}

int main(int argc, char** argv)
{
    InstallCallCounters();
    // --scan-once is checked before any seeding, so the child run that ScanBy starts scans the
    // registry as the parent left it.
    if (argc == 3 && strcmp(argv[1], "--scan-once") == 0)
        return ScanOnce(argv[2]);

    double dScale = 1.0;
    std::string strBefore;
    bool bByArea = false;
    bool bRepair = false;
    // Options may come in any order. --repair sets the scale to 0.25 inside its condition, which
    // is always true; a number after it overrides that, while one before it is overwritten. Text
    // that is neither an option nor a positive number is ignored.
    for (int n = 1; n < argc; ++n) {
        if (strcmp(argv[n], "--before") == 0 && n + 1 < argc)
            strBefore = argv[++n];
        else if (strcmp(argv[n], "--by-area") == 0)
            bByArea = true;
        else if (strcmp(argv[n], "--repair") == 0 && (dScale = 0.25) > 0)
            bRepair = true;
        else if (atof(argv[n]) > 0)
            dScale = atof(argv[n]);
    }
    Counts counts = Scaled(dScale);
    Seed seed = BuildSeed(counts);

    // A seed left by an interrupted run goes first, whatever its scale was (up to 1).
    Import(dScale < 1 ? BuildSeed(Scaled(1)).strRemove : seed.strRemove, "scanbench-remove.reg");
    printf("scale %.2f, seed: %d CLSIDs, %d type libraries, %d extensions, %d ProgIDs,\n"
           "      %d AppIDs, %d app paths, %d uninstall entries, %d services, %d shared DLLs,\n"
           "      %d help files, %d fonts, %d Run values per hive (%d values, %.1f MB of REGEDIT4)\n",
           dScale, counts.nClsids, counts.nTypeLibs, counts.nExtensions, counts.nProgIds,
           counts.nAppIds, counts.nAppPaths, counts.nUninstall, counts.nServices,
           counts.nSharedDlls, counts.nHelpFiles, counts.nFonts, counts.nRun, seed.nEntries,
           seed.strWrite.size() / 1e6);
    Clock::time_point seedStart = Clock::now();
    // Nothing is measured without the seed, so a failed import ends the run with 1.
    if (!Import(seed.strWrite, "scanbench-seed.reg")) {
        fprintf(stderr, "regedit.exe did not start\n");
        return 1;
    }
    printf("seeded through regedit.exe in %.1f s\n\n", SecondsSince(seedStart));

    // The first repair deletes the seed's broken entries, so the seed is imported again before the
    // second repair. Each list lives only inside its braces, together with the records taken from
    // it.
    if (bRepair) {
        printf("load %s\n", LoadAverage().c_str());
        RepairResult bareRepair;
        {
            CErrorList list;
            bareRepair = RepairWithoutSession(ScanRecords(list));
        }
        PrintRepair("without session file", bareRepair);
        fflush(stdout);
        Import(seed.strWrite, "scanbench-seed.reg");
        printf("load %s\n", LoadAverage().c_str());
        RepairResult managedRepair;
        {
            CErrorList list;
            managedRepair = RepairThroughManager(ScanRecords(list));
        }
        PrintRepair("through the manager", managedRepair);
        printf("ratio manager / without: %.2f; flushes %.1f%% and other file calls %.1f%% of the "
               "manager's time (load %s)\n",
               managedRepair.dSeconds / bareRepair.dSeconds,
               managedRepair.calls.dFlushSeconds * 100 / managedRepair.dSeconds,
               managedRepair.calls.dFileWriteSeconds * 100 / managedRepair.dSeconds,
               LoadAverage().c_str());
        // The run's session file goes; the manager does not write it again at exit.
        CBackupManager* pManager = GetBackupManager();
        // The session file's path is the manager's folder joined with the current session's file
        // name.
        DeleteFileA(pManager->GetFolder() + "\\" + pManager->GetCurrentSession()->GetFileName());
        Import(seed.strRemove, "scanbench-remove.reg");
        // The second scan lacks the prefix's own broken entries, which the first repair removed.
        return managedRepair.nFixed == managedRepair.nRecords &&
                       bareRepair.nFixed == bareRepair.nRecords
                   ? 0
                   : 3;
    }

    if (bByArea)
        TimeByArea();

    // Each round times the bare walk, then the other build's scan if one is given, then this
    // build's scan. Times are reported as medians, counts from the last round.
    const int nRounds = 3;
    std::vector<double> bare, before, after;
    WalkResult bareResult;
    ScanResult beforeResult, afterResult;
    bool bSame = true;
    for (int nRound = 0; nRound < nRounds; ++nRound) {
        printf("round %d (load %s):", nRound + 1, LoadAverage().c_str());
        fflush(stdout);
        bareResult = BareWalks();
        bare.push_back(bareResult.dSeconds);
        printf(" bare walk %.2f s,", bare.back());
        fflush(stdout);
        if (!strBefore.empty()) {
            // One failed scan by the other build ends the whole run with 1, before the seed is
            // removed.
            if (!ScanBy(strBefore, &beforeResult)) {
                fprintf(stderr, "\n%s did not scan\n", strBefore.c_str());
                return 1;
            }
            before.push_back(beforeResult.dSeconds);
            printf(" before %.2f s,", before.back());
            fflush(stdout);
        }
        afterResult = FullScan();
        after.push_back(afterResult.dSeconds);
        printf(" full scan %.2f s\n", after.back());
        // bSame stays true only if the record count and the hash matched in every round.
        if (!strBefore.empty())
            bSame = bSame && beforeResult.nRecords == afterResult.nRecords &&
                    beforeResult.nHash == afterResult.nHash;
    }

    // The bare time is the reference for every "x bare" ratio.
    double dBare = Median(bare);
    printf("\nmedian of %d rounds (load %s at the end)\n", nRounds, LoadAverage().c_str());
    printf("%-16s %8.2f s  %lld subkeys and values reported, %lld registry calls\n", "bare walk",
           dBare, bareResult.nReported, bareResult.calls.nRegistry);
    if (!strBefore.empty())
        PrintScan("before", Median(before), beforeResult, dBare);
    PrintScan("full scan", Median(after), afterResult, dBare);
    if (!strBefore.empty())
        printf("records before and after: %s\n", bSame ? "the same" : "DIFFERENT");

    Clock::time_point removeStart = Clock::now();
    Import(seed.strRemove, "scanbench-remove.reg");
    printf("seed removed in %.1f s\n", SecondsSince(removeStart));
    // Exit 3 means the two builds' records differed in some round.
    return bSame ? 0 : 3;
}
