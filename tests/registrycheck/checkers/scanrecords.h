// Scans of single areas of the live registry, and the records they give as plain texts.
#pragma once

#include "afx.h"

#include <ostream>
#include <string>
#include <vector>

class CErrorList;
class CRegistryError;

struct ScanRecord
{
    UINT nArea;
    std::string strReason;
    std::string strLocation;
    bool operator==(const ScanRecord& other) const
    {
        return nArea == other.nArea && strReason == other.strReason &&
               strLocation == other.strLocation;
    }
};
std::ostream& operator<<(std::ostream& os, const ScanRecord& record);

ScanRecord TextsOf(CRegistryError* pError);

// Runs the one scanner over the areas, on this thread, into pList (emptied first).
void ScanInto(UINT nAreas, CErrorList* pList);
std::vector<ScanRecord> ScanAreas(UINT nAreas);

// The records of after that before does not hold, in the order of after: what a fixture added
// to whatever the prefix itself reports.
std::vector<ScanRecord> Added(const std::vector<ScanRecord>& before,
                              const std::vector<ScanRecord>& after);

// The record of pList whose location is strLocation; NULL when there is none.
CRegistryError* FindRecord(CErrorList* pList, const std::string& strLocation, int nSkip = 0);
