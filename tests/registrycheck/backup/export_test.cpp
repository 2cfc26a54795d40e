/*
 * Tests FormatRegValue, which turns one value's name, bytes and type into its REGEDIT4 line, and
 * ExportRegistry, which appends a key, its subtree or one value as REGEDIT4 text. The value cases
 * trace each type to its quoted, dword or hex(n) form and check where long hex lines break. The
 * export cases build keys with RegFixture and compare whole texts: subtree order, denied subkeys,
 * missing values and keys, and the result of a subtree holding a value that cannot be written.
 * Format and Export wrap the CString interfaces as std::string so that expectations can be written
 * as literals.
 */
#include "backup/regexport.h"

#include "backuptest.h"
#include "regfixture.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
// One row of the value table: a label for failure output, the name, type and raw bytes given, and
// the line expected.
struct FormatCase
{
    const char* pszCase;
    std::string strName;
    DWORD dwType;
    std::string data;
    std::string strLine;  // without its CR LF; empty: no line at all
};

// Lengths are passed explicitly, so names and data holding NUL, CR or LF bytes reach the function
// whole.
std::string Format(const std::string& strName, DWORD dwType, const std::string& data)
{
    CString strLine = FormatRegValue(strName.c_str(), static_cast<DWORD>(strName.size()),
                                     reinterpret_cast<const BYTE*>(data.data()),
                                     static_cast<DWORD>(data.size()), dwType);
    // The copy is built with GetLength, so a NUL inside the result cannot cut the compared text
    // short.
    return std::string(strLine.GetString(), strLine.GetLength());
}

// The result flag goes out through pbResult. bHeader defaults to TRUE, so only callers that pass
// FALSE get text without the REGEDIT4 header.
std::string Export(HKEY hRoot, const std::string& strKey, const char* pszValueName,
                   BOOL bRecursive, BOOL* pbResult, BOOL bHeader = TRUE)
{
    CString strText;
    *pbResult = ExportRegistry(hRoot, strKey.c_str(), pszValueName, bRecursive, &strText, bHeader);
    return std::string(strText.GetString(), strText.GetLength());
}

// The first line and the empty line after it, which head every export asked for with bHeader.
const std::string kHeader = "REGEDIT4\r\n\r\n";
}

TEST(FormatRegValue, WritesEachValueAsItsLine)
{
    // The planted data holds CR LF and a key line, so a quoted string would read back as a
    // separate key and value line.
    const std::string strPlant = "x\r\n[HKEY_CURRENT_USER\\Planted]\r\n\"a\"=\"b\"";
    // The quoted form is used only for REG_SZ data with exactly one NUL, at its end, and no CR or
    // LF before it. Every other string goes as hex(1), so "ab" without a NUL and "a\0b\0" both go
    // as hex. A dword of exactly four bytes prints them in reverse order, so 78 56 34 12 gives
    // 12345678. Other types keep their bytes under their type number in lowercase hex: REG_QWORD
    // 11 gives hex(b), 0x12345 gives hex(12345).
    const FormatCase cases[] = {
        {"default value", "", REG_SZ, std::string("x\0", 2), "@=\"x\""},
        {"escapes", "Path", REG_SZ, std::string("C:\\a\"b.exe\0", 11),
         "\"Path\"=\"C:\\\\a\\\"b.exe\""},
        {"escaped name", "a\\\"b", REG_SZ, std::string("\0", 1), "\"a\\\\\\\"b\"=\"\""},
        {"tab unchanged", "T", REG_SZ, std::string("a\tb\0", 4), "\"T\"=\"a\tb\""},
        {"dword", "Count", REG_DWORD, std::string("\x02\x01\x00\x00", 4),
         "\"Count\"=dword:00000102"},
        {"dword bytes reversed", "D", REG_DWORD, "\x78\x56\x34\x12", "\"D\"=dword:12345678"},
        {"binary", "Bin", REG_BINARY, "\x01\xab\xff", "\"Bin\"=hex:01,ab,ff"},
        {"empty binary", "Bin", REG_BINARY, "", "\"Bin\"=hex:"},
        {"expand string", "E", REG_EXPAND_SZ, std::string("%A%\0", 4),
         "\"E\"=hex(2):25,41,25,00"},
        {"multi string", "M", REG_MULTI_SZ, std::string("a\0b\0\0", 5),
         "\"M\"=hex(7):61,00,62,00,00"},
        // Text that the quoted form would not give back whole goes as the bytes of REG_SZ.
        {"line break in data", "S", REG_SZ, strPlant + std::string("\0", 1),
         "\"S\"=hex(1):78,0d,0a,5b,48,4b,45,59,5f,43,55,52,52,45,4e,54,5f,55,53,45,52,5c,50,"
         "6c,61,\\\r\n  6e,74,65,64,5d,0d,0a,22,61,22,3d,22,62,22,00"},
        {"no terminating NUL", "S", REG_SZ, "ab", "\"S\"=hex(1):61,62"},
        {"NUL inside", "S", REG_SZ, std::string("a\0b\0", 4), "\"S\"=hex(1):61,00,62,00"},
        {"two NULs at the end", "S", REG_SZ, std::string("a\0\0", 3), "\"S\"=hex(1):61,00,00"},
        {"no data", "S", REG_SZ, "", "\"S\"=hex(1):"},
        {"empty text", "S", REG_SZ, std::string("\0", 1), "\"S\"=\"\""},
        // The types without a text form keep their bytes under their type number.
        {"none", "N", REG_NONE, "\x01", "\"N\"=hex(0):01"},
        {"big endian", "B", REG_DWORD_BIG_ENDIAN, std::string("\x00\x00\x01\x02", 4),
         "\"B\"=hex(5):00,00,01,02"},
        {"link", "L", REG_LINK, std::string("a\0", 2), "\"L\"=hex(6):61,00"},
        {"resource list", "R", REG_RESOURCE_LIST, "\x09", "\"R\"=hex(8):09"},
        {"qword", "Q", REG_QWORD, std::string("\x01\x00\x00\x00\x00\x00\x00\x80", 8),
         "\"Q\"=hex(b):01,00,00,00,00,00,00,80"},
        {"type beyond the known ones", "X", 0x12345, "\xee", "\"X\"=hex(12345):ee"},
        {"short dword", "D", REG_DWORD, "\x01\x02\x03", "\"D\"=hex(4):01,02,03"},
        {"long dword", "D", REG_DWORD, "\x01\x02\x03\x04\x05", "\"D\"=hex(4):01,02,03,04,05"},
        {"empty dword", "D", REG_DWORD, "", "\"D\"=hex(4):"},
        // A name holding a line break has no safe form.
        {"CR in name", "a\rb", REG_SZ, std::string("x\0", 2), ""},
        {"LF in name", "a\nb", REG_DWORD, "\x01\x02\x03\x04", ""},
    };
    for (const FormatCase& test : cases) {
        // An empty strLine stands for no output at all, so no CR LF is added to it.
        std::string strExpected = test.strLine.empty() ? "" : test.strLine + "\r\n";
        EXPECT_EQ(strExpected, Format(test.strName, test.dwType, test.data)) << test.pszCase;
    }
}

TEST(FormatRegValue, WrapsHexAfterByte24AndEvery24Bytes)
{
    struct WrapCase
    {
        int nBytes;
        std::vector<int> lineBytes;
    };
    // Each case lists the bytes on each line: 25 before the first break, then at most 24. So 50
    // bytes give 25, 24 and 1, and 74 bytes give 25, 24, 24 and 1.
    const WrapCase cases[] = {
        {1, {1}}, {25, {25}}, {26, {25, 1}}, {27, {25, 2}}, {49, {25, 24}}, {50, {25, 24, 1}},
        {73, {25, 24, 24}}, {74, {25, 24, 24, 1}},
    };
    for (const WrapCase& test : cases) {
        std::string data;
        // Byte i holds the value i, so the hex of each byte equals its position, and the parse
        // below can check order as well as count.
        for (int i = 0; i < test.nBytes; ++i)
            data += static_cast<char>(i);
        // A long name does not move the wraps.
        std::string strLine = Format(std::string(40, 'n'), REG_BINARY, data);
        std::string strPrefix = "\"" + std::string(40, 'n') + "\"=hex:";
        ASSERT_EQ(0u, strLine.find(strPrefix));
        ASSERT_EQ("\r\n", strLine.substr(strLine.size() - 2));
        // strHex is everything between "=hex:" and the closing CR LF, breaks included.
        std::string strHex = strLine.substr(strPrefix.size(), strLine.size() - strPrefix.size() - 2);

        std::vector<int> lineBytes;
        int nByte = 0;
        size_t nStart = 0;
        for (;;) {
            // A break is a comma, a backslash, CR LF and two spaces, six characters in all, which
            // is why the next part starts six past it.
            size_t nEnd = strHex.find(",\\\r\n  ", nStart);
            std::string strPart = strHex.substr(nStart, nEnd == std::string::npos
                                                            ? std::string::npos
                                                            : nEnd - nStart);
            // A part of n bytes is n pairs joined by n-1 commas, 3n-1 characters; adding one
            // before dividing by three gives n. For example, 74 characters give 25, and an empty
            // part gives 0.
            int nCount = static_cast<int>(strPart.size() + 1) / 3;
            for (int i = 0; i < nCount; ++i) {
                char szByte[3];
                snprintf(szByte, sizeof(szByte), "%02x", nByte++);
                // The byte number carries on across parts, so a break that drops or repeats a byte
                // fails here, not only in the counts.
                EXPECT_EQ(szByte, strPart.substr(i * 3, 2)) << test.nBytes;
            }
            lineBytes.push_back(nCount);
            if (nEnd == std::string::npos)
                break;
            nStart = nEnd + 6;
        }
        EXPECT_EQ(test.lineBytes, lineBytes) << test.nBytes << " bytes";
    }
}

TEST(ExportRegistry, KeyWithoutValuesIsHeaderKeyLineAndEmptyLine)
{
    std::string strKey = UniqueKey("export");
    RegFixture fixture{Key(HKEY_CURRENT_USER, strKey)};
    BOOL bResult = FALSE;
    // A key without values still gets its key line and the empty line that closes every block.
    EXPECT_EQ(kHeader + "[HKEY_CURRENT_USER\\" + strKey + "]\r\n\r\n",
              Export(HKEY_CURRENT_USER, strKey, NULL, TRUE, &bResult));
    EXPECT_TRUE(bResult);
}

TEST(ExportRegistry, KeyExportIsDepthFirstPreOrder)
{
    std::string strKey = UniqueKey("export");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey, "a", "b"),
                       Dword(HKEY_CURRENT_USER, strKey + "\\B", "d", 0x10),
                       Key(HKEY_CURRENT_USER, strKey + "\\B\\C"),
                       Sz(HKEY_CURRENT_USER, strKey + "\\D", "", "default")};
    const std::string strLine = "[HKEY_CURRENT_USER\\" + strKey;
    BOOL bResult = FALSE;
    // The key's own block comes first, then B and its child C before D. The default value of D
    // writes as @, and each block ends with an empty line.
    EXPECT_EQ(kHeader + strLine + "]\r\n\"a\"=\"b\"\r\n\r\n" +
                  strLine + "\\B]\r\n\"d\"=dword:00000010\r\n\r\n" +
                  strLine + "\\B\\C]\r\n\r\n" +
                  strLine + "\\D]\r\n@=\"default\"\r\n\r\n",
              Export(HKEY_CURRENT_USER, strKey, NULL, TRUE, &bResult));
    EXPECT_TRUE(bResult);

    // Without recursion the key's own block alone, and no header when not asked for.
    EXPECT_EQ(strLine + "]\r\n\"a\"=\"b\"\r\n\r\n",
              Export(HKEY_CURRENT_USER, strKey, NULL, FALSE, &bResult, FALSE));
    EXPECT_TRUE(bResult);
}

TEST(ExportRegistry, SubkeyThatDeniesAccessIsPassedOver)
{
    std::string strKey = UniqueKey("export");
    RegFixture fixture{Key(HKEY_CURRENT_USER, strKey + "\\A"),
                       Sz(HKEY_CURRENT_USER, strKey + "\\Denied", "secret", "x"),
                       Key(HKEY_CURRENT_USER, strKey + "\\Z")};
    // With no rights granted, Denied cannot be opened. Its block, value included, is left out, and
    // the export still returns TRUE.
    backuptest::DeniedKey denied(HKEY_CURRENT_USER, strKey + "\\Denied");
    const std::string strLine = "[HKEY_CURRENT_USER\\" + strKey;
    BOOL bResult = FALSE;
    EXPECT_EQ(kHeader + strLine + "]\r\n\r\n" + strLine + "\\A]\r\n\r\n" + strLine +
                  "\\Z]\r\n\r\n",
              Export(HKEY_CURRENT_USER, strKey, NULL, TRUE, &bResult));
    EXPECT_TRUE(bResult);
}

TEST(ExportRegistry, ValueExportAppendsAllOrNothing)
{
    std::string strKey = UniqueKey("export");
    RegFixture fixture{Sz(HKEY_CURRENT_USER, strKey, "", "dflt"),
                       Raw(HKEY_CURRENT_USER, strKey, "none", REG_NONE, "\x07"),
                       Sz(HKEY_CURRENT_USER, strKey, "bad\r\nname", "x")};
    const std::string strLine = "[HKEY_CURRENT_USER\\" + strKey + "]\r\n";
    struct ValueCase
    {
        const char* pszValueName;
        BOOL bResult;
        std::string strText;
    };
    // An empty name picks the default value. A missing name, or one holding a line break, fails,
    // and then nothing is appended.
    const ValueCase cases[] = {
        {"", TRUE, kHeader + strLine + "@=\"dflt\"\r\n\r\n"},
        {"none", TRUE, kHeader + strLine + "\"none\"=hex(0):07\r\n\r\n"},
        {"missing", FALSE, ""},
        {"bad\r\nname", FALSE, ""},
    };
    for (const ValueCase& test : cases) {
        // Starting each text with "kept" shows that the export appends to what the string already
        // holds.
        CString strText = "kept";
        EXPECT_EQ(test.bResult, ExportRegistry(HKEY_CURRENT_USER, strKey.c_str(),
                                               test.pszValueName, TRUE, &strText, TRUE))
            << test.pszValueName;
        EXPECT_EQ("kept" + test.strText, std::string(strText.GetString(), strText.GetLength()))
            << test.pszValueName;
    }

    // Nothing opens: a missing key, a root that is not a predefined key.
    CString strText = "kept";
    EXPECT_FALSE(ExportRegistry(HKEY_CURRENT_USER, (strKey + "\\Missing").c_str(), "", TRUE,
                                &strText, TRUE));
    EXPECT_FALSE(ExportRegistry(HKEY_CURRENT_USER, (strKey + "\\Missing").c_str(), NULL, TRUE,
                                &strText, FALSE));
    EXPECT_FALSE(ExportRegistry(reinterpret_cast<HKEY>(0x1234), strKey.c_str(), NULL, TRUE,
                                &strText, FALSE));
    // All three failures share one string, so this check proves that none of them appended
    // anything.
    EXPECT_EQ("kept", strText);
}

TEST(ExportRegistry, KeyExportHoldsEveryValueOrFails)
{
    // Names longer than 260 characters and large data are exported like any other value.
    std::string strKey = UniqueKey("export");
    std::string strLongName(300, 'L');
    std::string strFirstName = "A" + std::string(400, 'a');
    RegFixture fixture{Dword(HKEY_CURRENT_USER, strKey, strFirstName, 1),
                       Binary(HKEY_CURRENT_USER, strKey, "big", std::string(70000, '\x5a')),
                       Dword(HKEY_CURRENT_USER, strKey, strLongName, 2),
                       Raw(HKEY_CURRENT_USER, strKey, "qword", REG_QWORD, std::string(8, '\x01')),
                       Sz(HKEY_CURRENT_USER, strKey + "\\Bad", "a\nb", "x")};
    CString strText;
    // The export does not recurse, so the Bad subkey with its line-break name is never reached and
    // the export succeeds.
    EXPECT_TRUE(ExportRegistry(HKEY_CURRENT_USER, strKey.c_str(), NULL, FALSE, &strText, TRUE));
    std::string strExport(strText.GetString(), strText.GetLength());
    EXPECT_NE(std::string::npos, strExport.find("\"" + strFirstName + "\"=dword:00000001\r\n"));
    EXPECT_NE(std::string::npos, strExport.find("\"" + strLongName + "\"=dword:00000002\r\n"));
    EXPECT_NE(std::string::npos, strExport.find("\"qword\"=hex(b):01,01,01,01,01,01,01,01\r\n"));
    // Counting the pair "5a" checks that each of the 70000 bytes reached the text. The search
    // resumes two characters after each match, past the pair just counted.
    size_t nBytes = 0;
    for (size_t nPos = strExport.find("5a"); nPos != std::string::npos;
         nPos = strExport.find("5a", nPos + 2))
        ++nBytes;
    EXPECT_EQ(70000u, nBytes);

    // A value that cannot be written below the key fails the export of the whole subtree.
    strText.Empty();
    EXPECT_FALSE(ExportRegistry(HKEY_CURRENT_USER, strKey.c_str(), NULL, TRUE, &strText, TRUE));
}
