/*
 * Prepares registry entries for the scan tests and computes what the page should show for them.
 * BaselineCounts scans every area in-process to count, per row, the errors the machine already
 * has. ErrorFixture hands each fixture entry to m_reg and adds one per entry to that baseline.
 * FinishedRows and TotalOf turn those counts into the expected rows and the "Errors:" total.
 * LargeSeed creates many empty keys under HKEY_CLASSES_ROOT so that a scan visits far more keys,
 * and deletes them in its destructor.
 */
#include "scanfixtures.h"

#include "checkers/areakeys.h"
#include "core/areas.h"
#include "core/errorlist.h"
#include "core/registryerror.h"
#include "scanrecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace testsupport;

namespace scanfixtest
{
namespace
{
const HKEY HKLM = HKEY_LOCAL_MACHINE;
const HKEY HKCU = HKEY_CURRENT_USER;
const HKEY HKCR = HKEY_CLASSES_ROOT;
// The folder that the fixture entries point into; the tests expect the scan to judge those entries
// as errors.
const std::string strGone = "C:\\cwscanfix_gone";
} // namespace

std::vector<int> BaselineCounts()
{
    std::vector<int> counts(nRows, 0);
    CErrorList list;
    ScanInto(AREA_ALL, &list);
    for (CRegistryError* pError : list.GetList()) {
        // Each error's area must be one of nRowAreas, because the row is the area's position in
        // that table: AREA_UNINSTALL at index 8 counts into row 8.
        const UINT* pArea = std::find(nRowAreas, nRowAreas + nRows, pError->GetArea());
        ++counts[pArea - nRowAreas];
    }
    return counts;
}

std::vector<FixtureError> SeveralAreaErrors()
{
    const std::string strClsid = "CLSID\\{C1EA5CA0-0000-4000-8000-000000000001}";
    // Eight entries over rows 0, 1, 2, 5, 6, 7 and 8, two of them in row 0; the last string of
    // each is the location the tests print when a check fails.
    return {
        {0, Sz(HKLM, APP_PATHS_KEY "\\cwscanfix_a.exe", "", strGone + "\\a.exe"),
         "HKLM\\" APP_PATHS_KEY "\\cwscanfix_a.exe"},
        {0, Sz(HKLM, APP_PATHS_KEY "\\cwscanfix_b.exe", "", strGone + "\\b.exe"),
         "HKLM\\" APP_PATHS_KEY "\\cwscanfix_b.exe"},
        {1, Sz(HKCR, strClsid + "\\InprocServer32", "", strGone + "\\server.dll"),
         "HKCR\\" + strClsid},
        {2, Sz(HKCR, ".cwscanfix", "", "CwScanFix.Missing"), "HKCR\\.cwscanfix"},
        {5, Sz(HKLM, HELP_FILES_KEY, "cwscanfix.hlp", strGone),
         "HKLM\\" HELP_FILES_KEY " (VALUE cwscanfix.hlp)"},
        {6, Dword(HKLM, SHARED_DLLS_KEY, strGone + "\\shared.dll", 1),
         "HKLM\\" SHARED_DLLS_KEY " (VALUE:" + strGone + "\\shared.dll)"},
        {7, Sz(HKCU, RUN_KEY, "CwScanFixGone", strGone + "\\tray.exe"),
         "HKCU\\" RUN_KEY " (VALUE:CwScanFixGone)"},
        {8, Sz(HKLM, UNINSTALL_KEY "\\CwScanFixGone", "UninstallString", strGone + "\\setup.exe /x"),
         "HKLM\\" UNINSTALL_KEY "\\CwScanFixGone"},
    };
}

ErrorFixture::ErrorFixture(const std::vector<FixtureError>& errors) : m_errors(errors)
{
    for (const FixtureError& error : errors)
        m_reg.Add(error.entry);
}

std::vector<int> ErrorFixture::CountsByRow(const std::vector<int>& baseline) const
{
    // Counts start from the baseline, so the expected numbers include errors the machine already
    // had: with a baseline of 0, the two row-0 entries make row 0 count 2.
    std::vector<int> counts = baseline;
    for (const FixtureError& error : m_errors)
        ++counts[error.nRow];
    return counts;
}

namespace
{
std::string SeedKey(int n)
{
    char szKey[32];
    // Five-digit zero padding: n = 42 gives ".cwscanfixseed00042", and all 12000 seed names stay
    // distinct.
    snprintf(szKey, sizeof(szKey), ".cwscanfixseed%05d", n);
    return szKey;
}
} // namespace

LargeSeed::LargeSeed(int nKeys) : m_nKeys(nKeys)
{
    // Creation stops at the first failure, which is reported once.
    for (int n = 0; n < nKeys; ++n) {
        HKEY hKey = NULL;
        LONG lResult = ::RegCreateKeyExA(HKCR, SeedKey(n).c_str(), 0, NULL, 0, KEY_WRITE, NULL,
                                         &hKey, NULL);
        EXPECT_EQ(ERROR_SUCCESS, lResult);
        if (lResult != ERROR_SUCCESS)
            break;
        ::RegCloseKey(hKey);
    }
}

LargeSeed::~LargeSeed()
{
    // The destructor deletes all m_nKeys names, even when construction stopped early.
    for (int n = 0; n < m_nKeys; ++n)
        ::RegDeleteKeyA(HKCR, SeedKey(n).c_str());
}

int TotalOf(const std::vector<int>& counts, const std::vector<int>& vecRows)
{
    int nTotal = 0;
    for (int nRow : vecRows)
        nTotal += counts[nRow];
    return nTotal;
}

std::vector<Row> FinishedRows(const std::vector<int>& counts, const std::vector<int>& vecScanned)
{
    std::vector<Row> rows = UncheckedRows();
    for (int nRow : vecScanned) {
        std::string strCount = std::to_string(counts[nRow]);
        // A scanned row shows the same count on both sides of the slash: a count of 2 gives
        // "(2/2)" and "Finished", while unscanned rows keep "(0/0)" and "Not checked".
        rows[nRow] = {"(" + strCount + "/" + strCount + ")", "Finished"};
    }
    return rows;
}
} // namespace scanfixtest
