/*
 * Turns scans of the live registry into comparable texts. ScanInto runs the shared scanner on this
 * thread into a list, and ScanAreas and TextsOf reduce each record to its area, reason and
 * location. Added and FindRecord pick records out for the tests' expectations.
 */
#include "scanrecords.h"

#include "core/errorlist.h"
#include "core/registryerror.h"
#include "scan/registryscanner.h"

#include <gtest/gtest.h>

#include <algorithm>

std::ostream& operator<<(std::ostream& os, const ScanRecord& record)
{
    // std::dec after the area puts the stream back in decimal for whatever gtest prints next.
    return os << "{0x" << std::hex << record.nArea << std::dec << ", \"" << record.strReason
              << "\", \"" << record.strLocation << "\"}";
}

ScanRecord TextsOf(CRegistryError* pError)
{
    CString strReason, strLocation;
    // A record without texts fails the test but still yields its area with empty strings.
    EXPECT_TRUE(pError->GetReason(strReason));
    EXPECT_TRUE(pError->GetLocation(strLocation));
    return {pError->GetArea(), strReason.GetString(), strLocation.GetString()};
}

void ScanInto(UINT nAreas, CErrorList* pList)
{
    pList->Clear();
    CRegistryScanner* pScanner = GetScanner();
    pScanner->SetAreas(nAreas);
    pScanner->SetObserver(NULL);
    pScanner->Scan(pList, FALSE);
}

std::vector<ScanRecord> ScanAreas(UINT nAreas)
{
    CErrorList list;
    ScanInto(nAreas, &list);
    std::vector<ScanRecord> records;
    for (CRegistryError* pError : list.GetList())
        records.push_back(TextsOf(pError));
    return records;
}

std::vector<ScanRecord> Added(const std::vector<ScanRecord>& before,
                              const std::vector<ScanRecord>& after)
{
    // Each record of before cancels at most one equal record of after: before {A}, after {A, A, B}
    // gives {A, B}.
    std::vector<ScanRecord> remaining = before;
    std::vector<ScanRecord> added;
    for (const ScanRecord& record : after) {
        auto it = std::find(remaining.begin(), remaining.end(), record);
        if (it != remaining.end())
            remaining.erase(it);
        else
            added.push_back(record);
    }
    return added;
}

CRegistryError* FindRecord(CErrorList* pList, const std::string& strLocation, int nSkip)
{
    for (CRegistryError* pError : pList->GetList()) {
        CString strText;
        pError->GetLocation(strText);
        // nSkip counts down only on matching locations, because && skips it otherwise; nSkip 1
        // returns the second match.
        if (strLocation == strText.GetString() && nSkip-- == 0)
            return pError;
    }
    return NULL;
}
