// Times ExportRegistry on a subtree of 100,000 values in 10,000 keys and Wine's regedit /e on
// the same subtree in the same run; then a quarter of the subtree, to show that the export grows
// linearly with its size. Prints a hash of the text (with this run's own key name taken out), so
// that two builds of the exporter can be shown to write the same bytes, and the registry calls
// that the export made.
//   export.exe [groups]   (4 groups of 2,500 keys with 10 values each by default)
#include "backup/regexport.h"
#include "../scan/callcounter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Each group holds 50 mid keys of 50 leaf keys with 10 values each: 2,500 leaves and 25,000 values
// per group. The default 4 groups give 10,000 leaf keys and 100,000 values.
const int kMidKeys = 50;
const int kLeafKeys = 50;
const int kValuesPerKey = 10;

// Returns seconds from the performance counter. The frequency is read on the first call only and
// kept in the static, which stays zero until then.
double Now()
{
    static LARGE_INTEGER nFrequency = {};
    if (nFrequency.QuadPart == 0)
        QueryPerformanceFrequency(&nFrequency);
    LARGE_INTEGER nCounter;
    QueryPerformanceCounter(&nCounter);
    return static_cast<double>(nCounter.QuadPart) / static_cast<double>(nFrequency.QuadPart);
}

// Ten values of the usual kinds in every leaf key.
void FillLeaf(HKEY hKey, int nLeaf)
{
    char szText[128];
    // The text holds backslashes and a double quote, characters that REGEDIT4 text escapes. The
    // leaf number makes each leaf's text differ.
    snprintf(szText, sizeof(szText), "C:\\Program Files\\Vendor %d\\\"tool\".exe", nLeaf);
    BYTE binary[40];
    // Each byte is i * nLeaf truncated to a byte, so leaves carry different binary data; leaf 0
    // gets forty zero bytes.
    for (int i = 0; i < 40; ++i)
        binary[i] = static_cast<BYTE>(i * nLeaf);
    DWORD dwValue = static_cast<DWORD>(nLeaf);
    // The literal adds its own terminating NUL, so sizeof(multi) is 20 bytes and the data ends in
    // two NULs.
    const char multi[] = "first\0second\0third\0";
    const char expand[] = "%SystemRoot%\\system32\\x.dll";
    for (int i = 0; i < kValuesPerKey; ++i) {
        char szName[32];
        snprintf(szName, sizeof(szName), "Value %d", i);
        // Of the ten values, i = 0, 1, 5 and 6 are REG_SZ, 2 and 7 REG_DWORD, 3 and 8 REG_BINARY,
        // 4 REG_EXPAND_SZ and 9 REG_MULTI_SZ.
        switch (i % 5) {
        case 0:
        case 1:
            RegSetValueExA(hKey, szName, 0, REG_SZ, reinterpret_cast<const BYTE*>(szText),
                           static_cast<DWORD>(strlen(szText) + 1));
            break;
        case 2:
            RegSetValueExA(hKey, szName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), 4);
            break;
        case 3:
            RegSetValueExA(hKey, szName, 0, REG_BINARY, binary, sizeof(binary));
            break;
        default:
            if (i == 4)
                RegSetValueExA(hKey, szName, 0, REG_EXPAND_SZ,
                               reinterpret_cast<const BYTE*>(expand), sizeof(expand));
            else
                RegSetValueExA(hKey, szName, 0, REG_MULTI_SZ,
                               reinterpret_cast<const BYTE*>(multi), sizeof(multi));
        }
    }
}

// Creates the group's 2,500 leaf keys under HKEY_CURRENT_USER, and RegCreateKeyExA makes the
// missing group and mid keys on the way. A failure ends the process and leaves the keys made so
// far in place.
void BuildGroup(const std::string& strGroup)
{
    for (int nMid = 0; nMid < kMidKeys; ++nMid) {
        for (int nLeaf = 0; nLeaf < kLeafKeys; ++nLeaf) {
            std::string strKey = strGroup + "\\Mid " + std::to_string(nMid) + "\\Leaf " +
                                 std::to_string(nLeaf);
            HKEY hKey = NULL;
            if (RegCreateKeyExA(HKEY_CURRENT_USER, strKey.c_str(), 0, NULL, 0, KEY_WRITE, NULL,
                                &hKey, NULL) != ERROR_SUCCESS) {
                fprintf(stderr, "cannot create %s\n", strKey.c_str());
                exit(1);
            }
            FillLeaf(hKey, nLeaf);
            RegCloseKey(hKey);
        }
    }
}

// User-mode seconds of this process so far: the exporter's own work, apart from the waits on the
// registry's server.
double UserSeconds()
{
    FILETIME ftCreation, ftExit, ftKernel, ftUser;
    GetProcessTimes(GetCurrentProcess(), &ftCreation, &ftExit, &ftKernel, &ftUser);
    return static_cast<double>((static_cast<ULONGLONG>(ftUser.dwHighDateTime) << 32) |
                               ftUser.dwLowDateTime) /
           1e7;
}

// One export's wall time, user time, text length in characters, text hash and registry call count.
struct ExportResult
{
    double dSeconds = 0;
    double dUserSeconds = 0;
    size_t nBytes = 0;
    unsigned long long nHash = 0;
    long long nCalls = 0;
};

// FNV-1a over the text, every occurrence of strRunKey read as strStableKey.
unsigned long long HashText(const CString& strText, const std::string& strRunKey,
                            const std::string& strStableKey)
{
    // The copy is rewritten so the per-process key name does not change the hash. Each search
    // resumes just past the inserted stable text, so replaced text is not searched again; for
    // example Export_1234 becomes Export.
    std::string strStable(strText.GetString(), static_cast<size_t>(strText.GetLength()));
    for (size_t nPos = strStable.find(strRunKey); nPos != std::string::npos;
         nPos = strStable.find(strRunKey, nPos + strStableKey.size())) {
        strStable.replace(nPos, strRunKey.size(), strStableKey);
    }
    // 64-bit FNV-1a: each byte is XORed in, then the hash is multiplied by the prime.
    unsigned long long nHash = 14695981039346656037ull;
    for (char ch : strStable) {
        nHash ^= static_cast<unsigned char>(ch);
        nHash *= 1099511628211ull;
    }
    return nHash;
}

// ExportRegistry of the key: its time, the size and hash of its text, its registry calls.
ExportResult TimeExport(const std::string& strKey, const std::string& strRunKey,
                        const std::string& strStableKey)
{
    ExportResult result;
    CString strText;
    // Counters are cleared just before the export so only its calls are counted. The hash is taken
    // after the clock stops and is not part of the time.
    ResetCallCounts();
    double dUserStart = UserSeconds();
    double dStart = Now();
    BOOL bResult = ExportRegistry(HKEY_CURRENT_USER, strKey.c_str(), NULL, TRUE, &strText, TRUE);
    result.dSeconds = Now() - dStart;
    result.dUserSeconds = UserSeconds() - dUserStart;
    result.nCalls = GetCallCounts().nRegistry;
    if (!bResult)
        fprintf(stderr, "export of %s failed\n", strKey.c_str());
    result.nBytes = static_cast<size_t>(strText.GetLength());
    result.nHash = HashText(strText, strRunKey, strStableKey);
    return result;
}

// Seconds that regedit.exe /e takes for the key, start and end of the process included.
double TimeRegedit(const std::string& strKey, const std::string& strFile)
{
    // The file and key path are quoted. The buffer goes in as &strCommand[0] because
    // CreateProcessA may write into its command line.
    std::string strCommand = "regedit.exe /e \"" + strFile + "\" \"HKEY_CURRENT_USER\\" + strKey +
                             "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // The clock starts before CreateProcessA, so process start-up and exit are in the time. The
    // function returns 0 when regedit.exe cannot start.
    double dStart = Now();
    if (!CreateProcessA(NULL, &strCommand[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
        fprintf(stderr, "regedit.exe does not start\n");
        return 0;
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    double dSeconds = Now() - dStart;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return dSeconds;
}

// Returns -1 when the file cannot be queried, as when regedit wrote nothing.
long long FileSize(const std::string& strFile)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(strFile.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}
}

int main(int argc, char** argv)
{
    // The import table is patched before any registry call, so every later call goes through the
    // counters.
    InstallCallCounters();
    // Without an argument there are 4 groups. atoi gives 0 for non-numeric text, and that or any
    // value below 1 becomes 1.
    int nGroups = argc > 1 ? atoi(argv[1]) : 4;
    if (nGroups < 1)
        nGroups = 1;
    // The process id keeps concurrent runs apart. HashText maps this name back to strStableRoot so
    // that hashes compare across runs.
    std::string strRoot = "Software\\ClearwellBench\\Export_" + std::to_string(GetCurrentProcessId());
    std::string strTree = strRoot + "\\Tree";
    int nKeys = nGroups * kMidKeys * kLeafKeys;
    int nValues = nKeys * kValuesPerKey;

    double dStart = Now();
    for (int nGroup = 0; nGroup < nGroups; ++nGroup)
        BuildGroup(strTree + "\\Group " + std::to_string(nGroup));
    // Keys in all are the leaves, plus per group its 50 mid keys and the group key, plus Tree
    // itself; 4 groups give 10,000 + 4 × 51 + 1 = 10,205.
    printf("built %d values in %d leaf keys (%d keys in all) in %.1f s\n", nValues, nKeys,
           nKeys + nGroups * (kMidKeys + 1) + 1, Now() - dStart);

    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    std::string strFile = std::string(szTemp) + "clearwell_bench_export.reg";

    const std::string strStableRoot = "Software\\ClearwellBench\\Export";
    ExportResult ours = TimeExport(strTree, strRoot, strStableRoot);
    double dOurs = ours.dSeconds;
    double dRegedit = TimeRegedit(strTree, strFile);
    printf("ExportRegistry, whole subtree: %.2f s, %zu bytes of REGEDIT4, %.1f us per value\n"
           "                               hash %016llx, %lld registry calls (%.2f per value), "
           "%.2f s of user time\n",
           dOurs, ours.nBytes, dOurs * 1e6 / nValues, ours.nHash, ours.nCalls,
           static_cast<double>(ours.nCalls) / nValues, ours.dUserSeconds);
    printf("regedit /e, whole subtree:     %.2f s, %lld bytes of UTF-16 text\n", dRegedit,
           FileSize(strFile));
    if (dOurs > 0)
        printf("ratio regedit / ExportRegistry: %.2f\n", dRegedit / dOurs);

    // With one group there is no smaller part to compare. Group 0 holds exactly 1/nGroups of the
    // values, so under linear growth the whole / part time ratio comes near nGroups.
    if (nGroups > 1) {
        ExportResult part = TimeExport(strTree + "\\Group 0", strRoot, strStableRoot);
        double dPart = part.dSeconds;
        printf("ExportRegistry, 1/%d of it:     %.2f s, %zu bytes, %.1f us per value "
               "(whole / part time: %.2f for %dx the values), hash %016llx\n",
               nGroups, dPart, part.nBytes, dPart * 1e6 / (nValues / nGroups),
               dPart > 0 ? dOurs / dPart : 0.0, nGroups, part.nHash);
    }

    // RegDeleteTreeA removes the subkeys and values of Export_<pid>, then RegDeleteKeyA removes
    // the now empty key itself, both relative to the opened parent.
    DeleteFileA(strFile.c_str());
    HKEY hParent = NULL;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\ClearwellBench", 0, KEY_ALL_ACCESS,
                      &hParent) == ERROR_SUCCESS) {
        RegDeleteTreeA(hParent, strRoot.substr(strRoot.rfind('\\') + 1).c_str());
        RegDeleteKeyA(hParent, strRoot.substr(strRoot.rfind('\\') + 1).c_str());
        RegCloseKey(hParent);
    }
    return 0;
}
