// What every checker test starts from: the records the prefix reports on its own, a few files,
// and an environment variable naming their folder.
#pragma once

#include "core/areas.h"
#include "scanrecords.h"

#include "filefixture.h"
#include "regfixture.h"

#include <gtest/gtest.h>

#include <string>

class CheckerTest : public ::testing::Test
{
protected:
    CheckerTest() : files("checkers"), rootVar("CWTEST_ROOT", files.Root())
    {
        files.File("app.exe");
        files.File("lib.dll");
        files.File("lib.tlb");
        files.File("font.ttf");
        files.File("help.hlp");
    }

    // Remembers what the areas report before the test's own fixture exists.
    void Baseline(UINT nAreas) { before = ScanAreas(nAreas); }
    // What the areas report now beyond the baseline.
    std::vector<ScanRecord> ScanAdded(UINT nAreas) { return Added(before, ScanAreas(nAreas)); }

    std::string Root() const { return files.Root(); }
    // A text longer than the checkers' 260-byte buffers, naming nothing that exists.
    static std::string TooLong() { return "C:\\" + std::string(300, 'x') + ".exe"; }

    testsupport::FileFixture files;
    testsupport::EnvFixture rootVar;
    std::vector<ScanRecord> before;
};
