// Registry fixtures with invalid entries in the areas of the Scan & Fix page, and what the
// prefix itself reports in each area (its baseline), so that a test can expect exact rows.
#pragma once

#include "regfixture.h"
#include "scanfixpage.h"

#include <memory>
#include <string>
#include <vector>

namespace scanfixtest
{
// The records that the engine finds in each row's area now, in this process.
std::vector<int> BaselineCounts();

// One invalid entry of an area: the fixture entry and the record's location as the page's
// details list shows it.
struct FixtureError
{
    int nRow;
    testsupport::RegEntry entry;
    std::string strLocation;
};

// Invalid entries in seven areas (none in services and fonts, where the prefix has its own):
// two application paths, one each in the other six.
std::vector<FixtureError> SeveralAreaErrors();

// Writes the entries for the test's length; CountsByRow adds them to a baseline.
class ErrorFixture
{
public:
    explicit ErrorFixture(const std::vector<FixtureError>& errors);
    std::vector<int> CountsByRow(const std::vector<int>& baseline) const;
    const std::vector<FixtureError>& Errors() const { return m_errors; }

private:
    std::vector<FixtureError> m_errors;
    testsupport::RegFixture m_reg;
};

// nKeys extension keys ".cwscanfixseedNNNNN" below HKEY_CLASSES_ROOT with no value, which the
// file association checker passes over: enough keys that the areas that walk the top of
// HKEY_CLASSES_ROOT take seconds, and more than a thread's queue holds of posted messages.
class LargeSeed
{
public:
    explicit LargeSeed(int nKeys);
    ~LargeSeed();
    LargeSeed(const LargeSeed&) = delete;
    LargeSeed& operator=(const LargeSeed&) = delete;

private:
    int m_nKeys;
};

// The records of the rows together.
int TotalOf(const std::vector<int>& counts, const std::vector<int>& vecRows);

// "(n/n)" and "Finished" for each scanned row, the reset texts for the others.
std::vector<Row> FinishedRows(const std::vector<int>& counts, const std::vector<int>& vecScanned);
} // namespace scanfixtest
