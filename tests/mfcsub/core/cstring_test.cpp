/*
 * Checks CString as a length-counted string, not a NUL-terminated one: embedded NULs survive
 * copies, appends and comparisons. Slicing, searching, trimming and tokenizing are tested against
 * tables where out-of-range positions and counts clamp to the text instead of failing. Each table
 * row builds a fresh CString and prints its input when an expectation fails. Formatting,
 * comparison, buffers for Win32 out-parameters and concatenation follow, and the last test expects
 * an out-of-range GetAt to count one assertion failure and still return a value.
 */
#include "afx.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(CStringTest, KeepsEmbeddedNulsInLengthCopiesAndComparisons)
{
    const char bytes[] = {'a', '\0', 'b', '\0'};
    CString str(bytes, 4);
    EXPECT_EQ(str.GetLength(), 4);
    // Index 4 is one past the length, read straight from the buffer rather than through GetAt.
    EXPECT_EQ(str.GetString()[4], '\0');  // terminated behind its length

    CString strCopy = str;
    // The explicit count of 2 copies the NUL as well as 'c', taking the length from 4 to 6.
    strCopy.Append("\0c", 2);
    EXPECT_EQ(strCopy.GetLength(), 6);
    EXPECT_EQ(strCopy.GetAt(5), 'c');
    EXPECT_EQ(str.GetLength(), 4);  // the copy is deep

    EXPECT_TRUE(str == CString(bytes, 4));
    EXPECT_FALSE(str == CString(bytes, 3));
    // The plain "a" counts as length 1, so it differs from the 4-character text even though both
    // start with 'a'.
    EXPECT_FALSE(str == "a");  // "a" is shorter than the whole text
    EXPECT_TRUE(CString("a") == "a");
}

TEST(CStringTest, ConstructsFromNullAndWideText)
{
    EXPECT_TRUE(CString(static_cast<LPCTSTR>(NULL)).IsEmpty());
    // A NULL source with a count still gives an empty string.
    EXPECT_TRUE(CString(static_cast<LPCTSTR>(NULL), 5).IsEmpty());
    // The wide text is converted to the narrow form it is compared against.
    EXPECT_EQ(CString(L"{0A1B}"), "{0A1B}");
    EXPECT_TRUE(CString(static_cast<const wchar_t*>(NULL)).IsEmpty());
}

struct SliceCase
{
    const char* pszText;
    int nFirst;
    int nCount;
    const char* pszMid;
    const char* pszLeft;   // Left(nCount)
    const char* pszRight;  // Right(nCount)
};

TEST(CStringTest, SlicesClampToTheText)
{
    const SliceCase cases[] = {
        {"TypeLib\\{X}", 8, 3, "{X}", "Typ", "{X}"},
        {"abc", 0, 10, "abc", "abc", "abc"},
        {"abc", 3, 1, "", "a", "c"},
        {"abc", 5, 1, "", "a", "c"},
        {"abc", -2, 2, "ab", "ab", "bc"},
        {"abc", 1, 0, "", "", ""},
        {"", 0, 1, "", "", ""},
    };
    for (const SliceCase& c : cases) {
        CString str(c.pszText);
        EXPECT_EQ(str.Mid(c.nFirst, c.nCount), c.pszMid) << c.pszText << " " << c.nFirst;
        EXPECT_EQ(str.Left(c.nCount), c.pszLeft) << c.pszText;
        EXPECT_EQ(str.Right(c.nCount), c.pszRight) << c.pszText;
    }
    EXPECT_EQ(CString("TypeLib\\{X}").Mid(8), "{X}");
}

TEST(CStringTest, FindsCharactersAndTexts)
{
    CString str("\"C:\\a b\\x.exe\" -arg");
    EXPECT_EQ(str.Find('"'), 0);
    // Starting at index 1 skips the opening quote and finds the closing one at 13, after the 12
    // characters of C:\a b\x.exe.
    EXPECT_EQ(str.Find('"', 1), 13);
    EXPECT_EQ(str.Find(' '), 5);
    EXPECT_EQ(str.Find("x.exe"), 8);
    EXPECT_EQ(str.Find("x.exe", 9), -1);
    EXPECT_EQ(str.Find('z'), -1);
    // A start past the end gives -1 instead of failing.
    EXPECT_EQ(str.Find('"', 100), -1);
    EXPECT_EQ(str.ReverseFind('\\'), 7);
    EXPECT_EQ(CString("abc").ReverseFind('\\'), -1);
}

struct TrimCase
{
    const char* pszText;
    const char* pszTrim;       // Trim()
    const char* pszRightSlash; // TrimRight('\\')
    const char* pszBothSet;    // Trim("\\/")
};

TEST(CStringTest, TrimsWhiteSpaceOrTheGivenCharacters)
{
    const TrimCase cases[] = {
        {" \t a b \r\n", "a b", " \t a b \r\n", " \t a b \r\n"},
        {"\\path\\\\", "\\path\\\\", "\\path", "path"},
        {"/\\x/", "/\\x/", "/\\x/", "x"},
        {"\\\\", "\\\\", "", ""},
        {"   ", "", "   ", "   "},
        {"", "", "", ""},
    };
    for (const TrimCase& c : cases) {
        EXPECT_EQ(CString(c.pszText).Trim(), c.pszTrim) << c.pszText;
        EXPECT_EQ(CString(c.pszText).TrimRight('\\'), c.pszRightSlash) << c.pszText;
        EXPECT_EQ(CString(c.pszText).Trim("\\/"), c.pszBothSet) << c.pszText;
    }
    EXPECT_EQ(CString("\"x\"").Trim('"'), "x");
    EXPECT_EQ(CString("  x  ").TrimLeft(), "x  ");
    EXPECT_EQ(CString("  x  ").TrimRight(), "  x");
}

TEST(CStringTest, TokenizeSkipsRunsOfDelimitersAndEndsWithMinusOne)
{
    CString strPath(";;C:\\windows;;C:\\a b\\;");
    std::vector<CString> tokens;
    int nPos = 0;
    // Tokenize returns a token and moves nPos past it; after the last token it returns empty and
    // sets nPos to -1, so the loop tests nPos before pushing, and runs of ';' yield no empty
    // tokens.
    for (CString strToken = strPath.Tokenize(";", nPos); nPos != -1;
         strToken = strPath.Tokenize(";", nPos))
        tokens.push_back(strToken);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0], "C:\\windows");
    EXPECT_EQ(tokens[1], "C:\\a b\\");

    nPos = 0;
    // A text made only of delimiters ends at the first call.
    EXPECT_TRUE(CString(";;;").Tokenize(";", nPos).IsEmpty());
    EXPECT_EQ(nPos, -1);
}

TEST(CStringTest, FormatsAndAppendsFormatted)
{
    CString str;
    str.Format("VALUE: %s (%s)", "HKLM\\Software", "Name");
    EXPECT_EQ(str, "VALUE: HKLM\\Software (Name)");
    str.Format("(%d/%d)", 3, 12);
    EXPECT_EQ(str, "(3/12)");
    // %02x prints lowercase hex, so 0xAB appends "ab,".
    str.AppendFormat("%02x,", 0xAB);
    EXPECT_EQ(str, "(3/12)ab,");
    CString strLong;
    // The 5000-character result checks that Format does not cut long output short.
    strLong.Format("%s", CString('x', 5000).GetString());
    EXPECT_EQ(strLong.GetLength(), 5000);
}

TEST(CStringTest, ComparesCaseSensitiveOrNot)
{
    EXPECT_EQ(CString("clsid").Compare("clsid"), 0);
    // Case-sensitive compare orders by character code, and 'C' sorts before 'c'.
    EXPECT_LT(CString("CLSID").Compare("clsid"), 0);
    EXPECT_GT(CString("abc").Compare("ab"), 0);
    EXPECT_EQ(CString("CLSID").CompareNoCase("clsid"), 0);
    EXPECT_NE(CString("win32").CompareNoCase("win64"), 0);
    EXPECT_TRUE(CString("a") != CString("A"));
}

TEST(CStringTest, BufferForOutParameters)
{
    CString str;
    // GetBuffer reserves room for the API to write into; ReleaseBuffer() with no argument then
    // takes the length from the first NUL.
    char* pBuffer = str.GetBuffer(260);
    DWORD dwLength = GetEnvironmentVariableA("SystemRoot", pBuffer, 260);
    str.ReleaseBuffer();
    EXPECT_EQ(str.GetLength(), static_cast<int>(dwLength));
    // The comparison ignores case, so "C:\Windows" also matches.
    EXPECT_EQ(str.CompareNoCase("C:\\windows"), 0);

    CString strBytes;
    char* pBytes = strBytes.GetBufferSetLength(3);
    pBytes[0] = 'x';
    pBytes[1] = '\0';
    pBytes[2] = 'y';
    // Passing 3 sets the length explicitly, keeping the NUL at index 1 where a length taken from
    // the first NUL would stop.
    strBytes.ReleaseBuffer(3);
    EXPECT_EQ(strBytes.GetLength(), 3);
    EXPECT_EQ(strBytes.GetAt(2), 'y');
}

TEST(CStringTest, ConcatenatesPaths)
{
    CString strRoot("HKCR");
    // Appending an empty CString adds nothing.
    EXPECT_EQ(strRoot + "\\" + CString(), "HKCR\\");
    EXPECT_EQ("CLSID\\" + CString("{1}"), "CLSID\\{1}");
    EXPECT_EQ(CString("a") + '\\' + CString("b"), "a\\b");
}

TEST(CStringTest, IndexOutOfRangeAssertsAndGoesOn)
{
    long nBefore = AfxGetAssertFailureCount();
    CString str("ab");
    // Index 7 is past the length of 2, which counts one assertion failure and returns '\0'.
    EXPECT_EQ(str.GetAt(7), '\0');
    EXPECT_EQ(AfxGetAssertFailureCount(), nBefore + 1);
    EXPECT_EQ(str.GetAt(2), '\0');  // the terminator is readable
    EXPECT_EQ(AfxGetAssertFailureCount(), nBefore + 1);
}
}
