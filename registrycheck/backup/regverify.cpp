/*
 * Reads REGEDIT4 text in the exporter's forms into key blocks and checks them against the live
 * registry. CRegTextReader moves one position through the text: the header, then key lines that
 * each start a block, and value lines that join the latest block, with blank lines allowed between
 * them. IsRegTextPresent parses first, then opens each block's key one path part at a time through
 * the ANSI calls and compares the type and bytes of each listed value. Values or subkeys that the
 * text does not list are never looked at.
 */
#include "regverify.h"

#include "regexport.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Matched byte for byte at the very start, CR LF included; a text that lacks it fails Parse.
const char kHeader[] = "REGEDIT4\r\n";

// Reads the exporter's text from its start, one key block after the other.
class CRegTextReader
{
public:
    // Keeps a pointer into strText's buffer, so the CString must outlive the reader and stay
    // unchanged while it reads.
    explicit CRegTextReader(const CString& strText)
        : m_pText(strText.GetString()), m_nLength(static_cast<size_t>(strText.GetLength())),
          m_nPos(0)
    {
    }

    BOOL Parse(std::vector<CRegTextBlock>& blocks);

private:
    BOOL AtEnd() const { return m_nPos >= m_nLength; }
    BOOL Take(const char* pszText);
    BOOL TakeLineEnd() { return Take("\r\n"); }
    BOOL ReadQuoted(std::string& strText);
    BOOL ReadHexByte(BYTE* pByte);
    BOOL ReadHexBytes(std::vector<BYTE>& data);
    BOOL ReadKeyLine(CRegTextBlock& block);
    BOOL ReadValueLine(std::string& strName, DWORD* pdwType, std::vector<BYTE>& data);

    const char* m_pText;
    size_t m_nLength;
    // Index of the next unread character; every step checks the room left first, so it never
    // passes m_nLength and m_nLength - m_nPos never wraps.
    size_t m_nPos;
};

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

BOOL CRegTextReader::Take(const char* pszText)
{
    size_t nText = strlen(pszText);
    // The length test comes first, so memcmp never reads past the end; on a mismatch the position
    // stays put, which lets callers try another form.
    if (m_nLength - m_nPos < nText || memcmp(m_pText + m_nPos, pszText, nText) != 0)
        return FALSE;
    m_nPos += nText;
    return TRUE;
}

// A double-quoted text in which a backslash stands before each backslash and double quote.
BOOL CRegTextReader::ReadQuoted(std::string& strText)
{
    if (!Take("\""))
        return FALSE;
    while (!AtEnd()) {
        char ch = m_pText[m_nPos++];
        if (ch == '"')
            return TRUE;
        if (ch == '\r' || ch == '\n')
            return FALSE;
        // A backslash makes the next character literal: the quoted text "x\\y\"z" reads as x\y"z.
        if (ch == '\\') {
            if (AtEnd())
                return FALSE;
            ch = m_pText[m_nPos++];
        }
        strText += ch;
    }
    return FALSE;
}

BOOL CRegTextReader::ReadHexByte(BYTE* pByte)
{
    if (m_nLength - m_nPos < 2)
        return FALSE;
    int nHigh = HexDigit(m_pText[m_nPos]);
    int nLow = HexDigit(m_pText[m_nPos + 1]);
    // Both characters must be hex digits, in either case: "1f" gives 1 * 16 + 15 = 31; on failure
    // the position stays.
    if (nHigh < 0 || nLow < 0)
        return FALSE;
    *pByte = static_cast<BYTE>(nHigh * 16 + nLow);
    m_nPos += 2;
    return TRUE;
}

// Bytes separated by "," up to the end of the line; a line ending in "\" goes on after the
// spaces of the next one.
BOOL CRegTextReader::ReadHexBytes(std::vector<BYTE>& data)
{
    if (TakeLineEnd())
        return TRUE;
    for (;;) {
        BYTE byte = 0;
        if (!ReadHexByte(&byte))
            return FALSE;
        data.push_back(byte);
        if (TakeLineEnd())
            return TRUE;
        if (!Take(","))
            return FALSE;
        if (Take("\\\r\n")) {
            while (Take(" "))
                ;
        }
    }
}

BOOL CRegTextReader::ReadKeyLine(CRegTextBlock& block)
{
    // Finds the first CR from here; the line must end in "]" just before it, so brackets inside a
    // key name are kept.
    const char* pEnd = static_cast<const char*>(
        memchr(m_pText + m_nPos, '\r', m_nLength - m_nPos));
    if (!Take("[") || pEnd == NULL || pEnd == m_pText + m_nPos || pEnd[-1] != ']')
        return FALSE;
    std::string strLine(m_pText + m_nPos, pEnd - 1);
    m_nPos = static_cast<size_t>(pEnd - m_pText);
    if (!TakeLineEnd())
        return FALSE;

    // The first backslash splits root from path: "HKEY_CURRENT_USER\Software\X" gives the root
    // name HKEY_CURRENT_USER and the path Software\X; with no backslash the path is empty.
    size_t nSlash = strLine.find('\\');
    block.hRoot = FindRegRoot(strLine.c_str(), nSlash == std::string::npos ? strLine.size() : nSlash);
    if (block.hRoot == NULL)
        return FALSE;
    block.strPath = nSlash == std::string::npos ? std::string() : strLine.substr(nSlash + 1);
    return TRUE;
}

// The key of the block, opened for reading; NULL when it does not open.
HKEY OpenBlockKey(const CRegTextBlock& block)
{
    // One level at a time: a deep key's path may be longer than the ANSI calls open at once.
    HKEY hKey = block.hRoot;
    const std::string& strPath = block.strPath;
    for (size_t nStart = 0; nStart < strPath.size();) {
        size_t nNext = strPath.find('\\', nStart);
        std::string strPart = strPath.substr(
            nStart, nNext == std::string::npos ? std::string::npos : nNext - nStart);
        HKEY hNext = NULL;
        LONG lResult = RegOpenKeyExA(hKey, strPart.c_str(), 0, KEY_QUERY_VALUE, &hNext);
        // Each handle is closed once the next level has been tried, the predefined root never;
        // after a failed open nothing is left open.
        if (hKey != block.hRoot)
            RegCloseKey(hKey);
        if (lResult != ERROR_SUCCESS)
            return NULL;
        hKey = hNext;
        nStart = nNext == std::string::npos ? strPath.size() : nNext + 1;
    }
    // A key line of the root alone: a handle of its own, closed like any other.
    if (hKey == block.hRoot && RegOpenKeyExA(block.hRoot, "", 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return NULL;
    return hKey;
}

BOOL CRegTextReader::ReadValueLine(std::string& strName, DWORD* pdwType, std::vector<BYTE>& data)
{
    // The name is either "@", kept as the empty default name, or a quoted name; "=" must follow.
    if (!Take("@=") && !(ReadQuoted(strName) && Take("=")))
        return FALSE;
    if (m_nPos < m_nLength && m_pText[m_nPos] == '"') {
        std::string strText;
        if (!ReadQuoted(strText) || !TakeLineEnd())
            return FALSE;
        *pdwType = REG_SZ;
        data.assign(strText.begin(), strText.end());
        // String data gets the terminating NUL that the registry stores: "ab" becomes 61 62 00,
        // three bytes.
        data.push_back(0);
        return TRUE;
    }
    if (Take("dword:")) {
        BYTE bytes[4];
        // Exactly eight hex digits, most significant first, stored low byte first:
        // "dword:00000102" gives 02 01 00 00.
        for (int i = 3; i >= 0; --i) {
            if (!ReadHexByte(&bytes[i]))
                return FALSE;
        }
        *pdwType = REG_DWORD;
        data.assign(bytes, bytes + 4);
        return TakeLineEnd();
    }
    if (Take("hex:")) {
        *pdwType = REG_BINARY;
        return ReadHexBytes(data);
    }
    if (!Take("hex("))
        return FALSE;
    DWORD dwType = 0;
    int nDigits = 0;
    // The type is read in hex, at most eight digits so it fits a DWORD: "hex(2):" gives 2,
    // REG_EXPAND_SZ; no digit or a ninth one fails.
    for (; m_nPos < m_nLength && HexDigit(m_pText[m_nPos]) >= 0 && nDigits < 8; ++m_nPos, ++nDigits)
        dwType = dwType * 16 + static_cast<DWORD>(HexDigit(m_pText[m_nPos]));
    if (nDigits == 0 || !Take("):"))
        return FALSE;
    *pdwType = dwType;
    return ReadHexBytes(data);
}

// TRUE when the key holds the value with exactly that type and data.
BOOL HoldsValue(HKEY hKey, const std::string& strName, DWORD dwType,
                const std::vector<BYTE>& data)
{
    DWORD dwNowType = REG_NONE;
    DWORD dwSize = 0;
    if (RegQueryValueExA(hKey, strName.c_str(), NULL, &dwNowType, NULL, &dwSize) !=
            ERROR_SUCCESS ||
        dwNowType != dwType || dwSize != data.size())
        return FALSE;
    // One byte more keeps the buffer non-empty, so data() is a real pointer even for a zero-length
    // value.
    std::vector<BYTE> now(dwSize + 1);
    // Type and size are checked again because the value may change between the two queries; a
    // value that already differed in the first, size-only query failed without its data being
    // read.
    return RegQueryValueExA(hKey, strName.c_str(), NULL, &dwNowType, now.data(), &dwSize) ==
               ERROR_SUCCESS &&
           dwNowType == dwType && dwSize == data.size() &&
           (dwSize == 0 || memcmp(now.data(), data.data(), dwSize) == 0);
}

BOOL CRegTextReader::Parse(std::vector<CRegTextBlock>& blocks)
{
    if (!Take(kHeader))
        return FALSE;
    while (!AtEnd()) {
        if (TakeLineEnd())
            continue;
        if (m_pText[m_nPos] == '[') {
            blocks.push_back(CRegTextBlock());
            if (!ReadKeyLine(blocks.back()))
                return FALSE;
            continue;
        }
        CRegTextValue value;
        value.dwType = REG_NONE;
        // A value line before any key line has no block to join, so it fails.
        if (blocks.empty() || !ReadValueLine(value.strName, &value.dwType, value.data))
            return FALSE;
        blocks.back().values.push_back(value);
    }
    return TRUE;
}
}

BOOL ParseRegText(const CString& strText, std::vector<CRegTextBlock>& blocks)
{
    // On FALSE, blocks keeps what was read before the failure.
    blocks.clear();
    CRegTextReader reader(strText);
    return reader.Parse(blocks);
}

BOOL IsRegTextPresent(const CString& strText)
{
    // Empty text is taken as nothing to check, header or not; the header alone parses to no blocks
    // and also gives TRUE.
    if (strText.IsEmpty())
        return TRUE;
    std::vector<CRegTextBlock> blocks;
    if (!ParseRegText(strText, blocks))
        return FALSE;
    for (const CRegTextBlock& block : blocks) {
        HKEY hKey = OpenBlockKey(block);
        if (hKey == NULL)
            return FALSE;
        BOOL bPresent = TRUE;
        // Stops at the first value that differs; a block without values needs only its key to
        // open.
        for (size_t i = 0; i < block.values.size() && bPresent; ++i)
            bPresent = HoldsValue(hKey, block.values[i].strName, block.values[i].dwType,
                                  block.values[i].data);
        RegCloseKey(hKey);
        if (!bPresent)
            return FALSE;
    }
    return TRUE;
}
