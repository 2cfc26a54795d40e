// The font cache: its table read field by field, heights that follow the screen's resolution
// (measured in fresh processes), and a table without entries.
#include "filefixture.h"
#include "gdiobjectcache.h"
#include "regfixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// One line of the helper program's output, "id dpi height weight face". The face is read with >>,
// so it holds a single word; every face expected here is one word.
struct FontLine
{
    int nID, nDpi;
    long nHeight, nWeight;
    std::string strFace;
    // Compares all five fields so that EXPECT_EQ can compare whole vectors of lines; the
    // operator<< below lets gtest print the lines that differ.
    bool operator==(const FontLine& o) const
    {
        return nID == o.nID && nDpi == o.nDpi && nHeight == o.nHeight && nWeight == o.nWeight && strFace == o.strFace;
    }
};

std::ostream& operator<<(std::ostream& os, const FontLine& f)
{
    return os << f.nID << " " << f.nDpi << " " << f.nHeight << " " << f.nWeight << " " << f.strFace;
}

// What a new process's cache holds; the process reads the resolution when it starts.
std::vector<FontLine> FontsOfNewProcess()
{
    // The handle must be inheritable, or the child could not write to the pipe; only the read end
    // is then made non-inheritable.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hRead = NULL, hWrite = NULL;
    ::CreatePipe(&hRead, &hWrite, &sa, 0);
    ::SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    // STARTF_USESTDHANDLES hands the pipe's write end to the child as both its stdout and its
    // stderr.
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hWrite;
    si.hStdError = hWrite;
    PROCESS_INFORMATION pi = {};
    std::string strCommand = "\"" + testsupport::ModuleFolder() + "\\brightmoor_fontheights.exe\"";
    // Handle inheritance is TRUE so the write end reaches the child; the command line buffer must
    // be writable, hence &strCommand[0].
    BOOL bStarted = ::CreateProcessA(NULL, &strCommand[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
    ::CloseHandle(hWrite);
    std::string strOutput;
    char szBuffer[256];
    DWORD dwRead = 0;
    // The parent's copy of the write end is already closed, so ReadFile fails or reads zero bytes
    // once the child exits, and the loop ends. If the process did not start, nothing is read.
    while (bStarted && ::ReadFile(hRead, szBuffer, sizeof(szBuffer), &dwRead, NULL) && dwRead)
        strOutput.append(szBuffer, dwRead);
    ::CloseHandle(hRead);
    // Output is complete by now; the wait, at most 10 seconds, only lets the process end before
    // its handles are closed.
    if (bStarted) {
        ::WaitForSingleObject(pi.hProcess, 10000);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    std::vector<FontLine> vecFonts;
    std::istringstream lines(strOutput);
    FontLine f;
    // Extraction stops at the first line that does not parse. Empty output gives an empty vector,
    // which then fails the comparison.
    while (lines >> f.nID >> f.nDpi >> f.nHeight >> f.nWeight >> f.strFace)
        vecFonts.push_back(f);
    return vecFonts;
}

TEST(FontCacheTest, HeightsFollowTheScreenResolution)
{
    const struct
    {
        DWORD dwDpi;
        long nSmall, nLarge;
    } cases[] = {{96, -11, -15}, {120, -13, -18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dwDpi);
        std::vector<FontLine> vecFonts;
        {
            // Only for as long as the new process takes to start: other programs started meanwhile
            // would get the resolution as well.
            testsupport::RegFixture dpi({testsupport::Dword(HKEY_CURRENT_USER, "Control Panel\\Desktop", "LogPixels", c.dwDpi)});
            // The registry value is set only inside this block; dpi goes out of scope at the
            // closing brace, right after the child's output has been read.
            vecFonts = FontsOfNewProcess();
        }
        int nDpi = static_cast<int>(c.dwDpi);
        EXPECT_EQ((std::vector<FontLine>{{0, nDpi, c.nSmall, 400, "Tahoma"},
                                         {1, nDpi, c.nSmall, 700, "Tahoma"},
                                         {2, nDpi, c.nLarge, 700, "Tahoma"}}),
                  vecFonts);
    }
}

TEST(FontCacheTest, AnEmptyTableGivesNoFonts)
{
    // With the end entry first the cache holds nothing, so Get gives null for every id tried,
    // negative ones included.
    const GdiObjectEntry table[] = {{GDI_ENTRY_END, 0, 0, NULL, 0, 0, 0, 0, 0, 0, 0}};
    CGdiObjectCache cache(table);
    for (int nID : {-1, 0, 1, 2, 3})
        EXPECT_EQ(nullptr, cache.Get(nID)) << nID;
}

TEST(FontCacheTest, EntriesAreReadFieldByField)
{
    // A full font entry, a stock entry, an entry of unknown kind 5, the end entry, and one entry
    // after the end that must never be read.
    const GdiObjectEntry table[] = {
        // Clip precision is stored before out precision.
        {GDI_ENTRY_FONT, 7, 0, "Tahoma", 10, GDI_STYLE_ITALIC | GDI_STYLE_UNDERLINE | GDI_STYLE_STRIKEOUT,
         ANSI_CHARSET, CLIP_LH_ANGLES, OUT_TT_PRECIS, PROOF_QUALITY, FF_SWISS | VARIABLE_PITCH},
        {GDI_ENTRY_STOCK, 8, DEFAULT_GUI_FONT, NULL, 0, 0, 0, 0, 0, 0, 0},
        {5, 9, 0, "Tahoma", 8, 0, 0, 0, 0, 0, 0},
        {GDI_ENTRY_END, 0, 0, NULL, 0, 0, 0, 0, 0, 0, 0},
        {GDI_ENTRY_FONT, 10, 0, "Tahoma", 8, 0, 0, 0, 0, 0, 0},
    };
    CGdiObjectCache cache(table);
    ASSERT_NE(nullptr, cache.Get(7));
    LOGFONTA lf = {};
    // GetObject returns the number of bytes copied; nonzero shows the handle is a real font
    // object.
    ASSERT_NE(0, cache.Get(7)->GetObject(sizeof(lf), &lf));
    EXPECT_STREQ("Tahoma", lf.lfFaceName);
    // The style flags hold no bold flag, so the weight comes out normal.
    EXPECT_EQ(FW_NORMAL, lf.lfWeight);
    EXPECT_TRUE(lf.lfItalic && lf.lfUnderline && lf.lfStrikeOut);
    EXPECT_EQ(ANSI_CHARSET, lf.lfCharSet);
    // The entry stores clip precision before out precision; these two checks catch the two being
    // swapped.
    EXPECT_EQ(OUT_TT_PRECIS, lf.lfOutPrecision);
    EXPECT_EQ(CLIP_LH_ANGLES, lf.lfClipPrecision);
    EXPECT_EQ(PROOF_QUALITY, lf.lfQuality);
    EXPECT_EQ(FF_SWISS | VARIABLE_PITCH, lf.lfPitchAndFamily);

    ASSERT_NE(nullptr, cache.Get(8));
    // A stock entry must give the very handle GetStockObject returns, not a copy of the font.
    EXPECT_EQ(::GetStockObject(DEFAULT_GUI_FONT), cache.Get(8)->m_hObject);
    EXPECT_EQ(nullptr, cache.Get(9)) << "an unknown kind makes nothing";
    EXPECT_EQ(nullptr, cache.Get(10)) << "the table ends at its end entry";
}
} // namespace
