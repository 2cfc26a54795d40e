#include "regexport.h"

#include "core/ansiexact.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// By the root's distance from HKEY_CLASSES_ROOT among the predefined keys.
const char* const kRootNames[] = {
    "HKEY_CLASSES_ROOT\\", "HKEY_CURRENT_USER\\",     "HKEY_LOCAL_MACHINE\\",
    "HKEY_USERS\\",        "HKEY_PERFORMANCE_DATA\\", "HKEY_CURRENT_CONFIG\\",
    "HKEY_DYN_DATA\\",
};

const REGSAM kKeyAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;
// A link is opened as itself, never followed: its target lies outside what is exported, and
// REGEDIT4 cannot make a link again.
const DWORD kKeyOptions = REG_OPTION_OPEN_LINK;
// The value that holds a link's target; a key opened as itself shows it when it is a link.
const char kLinkValueName[] = "SymbolicLinkValue";
// The longest path below a root that the registry opens by path, and so that regedit can create
// again: the native calls count a path's length in bytes of UTF-16 in 16 bits.
const int kMaxKeyPathLength = 32767;
const char kHeader[] = "REGEDIT4\r\n\r\n";
const char kHexDigits[] = "0123456789abcdef";
// Bytes on every hex line after the first, which carries one more.
const DWORD kHexBytesPerLine = 24;
// A value or key that keeps changing size while it is read makes the export fail after this many
// tries rather than loop.
const int kMaxReadTries = 8;

LPCTSTR GetRootName(HKEY hRoot)
{
    ULONG_PTR nIndex = reinterpret_cast<ULONG_PTR>(hRoot) -
                       reinterpret_cast<ULONG_PTR>(HKEY_CLASSES_ROOT);
    return nIndex < sizeof(kRootNames) / sizeof(kRootNames[0]) ? kRootNames[nIndex] : NULL;
}

// A CR or LF ends a REGEDIT4 line wherever it stands, so text holding one cannot be quoted.
BOOL HasLineBreak(const char* pText, DWORD dwLength)
{
    return memchr(pText, '\r', dwLength) != NULL || memchr(pText, '\n', dwLength) != NULL;
}

void AppendEscaped(std::string& strLine, const char* pText, DWORD dwLength)
{
    for (DWORD i = 0; i < dwLength; ++i) {
        if (pText[i] == '\\' || pText[i] == '"')
            strLine += '\\';
        strLine += pText[i];
    }
}

void AppendHex(std::string& strLine, const BYTE* pData, DWORD dwLength)
{
    strLine.reserve(strLine.size() + dwLength * 3 + dwLength / kHexBytesPerLine * 5);
    for (DWORD i = 0; i < dwLength; ++i) {
        strLine += kHexDigits[pData[i] >> 4];
        strLine += kHexDigits[pData[i] & 0x0f];
        if (i + 1 == dwLength)
            break;
        strLine += ',';
        if (i > 0 && i % kHexBytesPerLine == 0)
            strLine += "\\\r\n  ";
    }
}

// Text that the quoted form gives back unchanged: no line break, no NUL but the one that ends it.
BOOL IsPlainText(const BYTE* pData, DWORD dwLength)
{
    if (dwLength == 0 || pData[dwLength - 1] != '\0')
        return FALSE;
    const char* pText = reinterpret_cast<const char*>(pData);
    return memchr(pText, '\0', dwLength - 1) == NULL && !HasLineBreak(pText, dwLength - 1);
}

BOOL IsLink(const char* pszName, DWORD dwType)
{
    return dwType == REG_LINK && lstrcmpiA(pszName, kLinkValueName) == 0;
}

BOOL IsReadableKeyPath(const CString& strKeyPath)
{
    if (strKeyPath.GetLength() <= kMaxKeyPathLength)
        return TRUE;
    int nLength = MultiByteToWideChar(CP_ACP, 0, strKeyPath, strKeyPath.GetLength(), NULL, 0);
    return nLength > 0 && nLength <= kMaxKeyPathLength;
}

// The first read of a single value takes most values whole; a longer one is read again with the
// size that the first read reported.
const DWORD kFirstValueRead = 1024;

// Reads one value whole through the wide call, once when it fits; the data may change size
// between two reads.
LONG ReadValue(HKEY hKey, LPCWSTR pszValueName, DWORD* pdwType, std::vector<BYTE>& data)
{
    data.resize(kFirstValueRead);
    for (int nTry = 0; nTry < kMaxReadTries; ++nTry) {
        DWORD cbData = static_cast<DWORD>(data.size());
        LONG lResult = RegQueryValueExW(hKey, pszValueName, NULL, pdwType, data.data(), &cbData);
        if (lResult == ERROR_SUCCESS) {
            data.resize(cbData);
            return lResult;
        }
        if (lResult != ERROR_MORE_DATA)
            return lResult;
        data.resize(std::max<size_t>(cbData, data.size() * 2));
    }
    return ERROR_MORE_DATA;
}

// Name and data buffers sized from what the key holds now, so that every value fits; the counts
// of subkeys and values spare the enumerations the call that finds no more (every registry call
// is a round trip to the registry's server).
BOOL SizeBuffers(HKEY hKey, std::vector<WCHAR>& name, std::vector<BYTE>& data,
                 DWORD* pdwSubKeys = NULL, DWORD* pdwValues = NULL)
{
    DWORD dwMaxSubKeyLen = 0;
    DWORD dwMaxValueNameLen = 0;
    DWORD dwMaxValueLen = 0;
    if (RegQueryInfoKeyW(hKey, NULL, NULL, NULL, pdwSubKeys, &dwMaxSubKeyLen, NULL, pdwValues,
                         &dwMaxValueNameLen, &dwMaxValueLen, NULL, NULL) != ERROR_SUCCESS)
        return FALSE;
    // A second try after ERROR_MORE_DATA always gets more room, whatever the key reports.
    size_t nNameSize = std::max<size_t>(std::max(dwMaxSubKeyLen, dwMaxValueNameLen) + 1, MAX_PATH);
    name.resize(std::max(nNameSize, name.size() * 2));
    data.resize(std::max<size_t>(std::max<size_t>(dwMaxValueLen, 1), data.size() * 2));
    return TRUE;
}

// Each value is read once, through the wide call, and its ANSI text made here: what the ANSI calls
// would give, and only when that is exactly what the registry holds.
BOOL ExportValues(CString* pOutput, HKEY hKey, DWORD dwValues, std::vector<WCHAR>& name,
                  std::vector<BYTE>& data)
{
    int nTries = 0;
    std::string strName;
    std::string strData;
    for (DWORD dwIndex = 0; dwIndex < dwValues;) {
        DWORD cchName = static_cast<DWORD>(name.size());
        DWORD cbData = static_cast<DWORD>(data.size());
        DWORD dwType = REG_NONE;
        LONG lResult = RegEnumValueW(hKey, dwIndex, name.data(), &cchName, NULL, &dwType,
                                     data.data(), &cbData);
        if (lResult == ERROR_NO_MORE_ITEMS)
            return TRUE;
        if (lResult == ERROR_MORE_DATA && ++nTries < kMaxReadTries) {
            if (!SizeBuffers(hKey, name, data))
                return FALSE;
            continue;
        }
        // A value left out here would be deleted with its key and lost, and one that the ANSI
        // text does not carry exactly would come back as something else.
        if (lResult != ERROR_SUCCESS || !WideNameToAnsi(name.data(), cchName, strName) ||
            IsLink(strName.c_str(), dwType) ||
            !WideDataToAnsi(dwType, data.data(), cbData, strData))
            return FALSE;
        CString strLine = FormatRegValue(strName.c_str(), static_cast<DWORD>(strName.size()),
                                         reinterpret_cast<const BYTE*>(strData.data()),
                                         static_cast<DWORD>(strData.size()), dwType);
        if (strLine.IsEmpty())
            return FALSE;
        AppendRegText(pOutput, strLine, strLine.GetLength());
        ++dwIndex;
        nTries = 0;
    }
    return TRUE;
}

// Appends the block of an opened key, whole or not at all, after strLead (the header or nothing),
// then, when bRecursive, the blocks below it. Subkeys are opened relative to their parent by their
// wide names, which keeps deep trees within any path limit of the calls.
BOOL ExportOpenedKey(CString* pOutput, HKEY hKey, LPCTSTR pszRootName, const CString& strKeyPath,
                     BOOL bRecursive, const CString& strLead)
{
    CString strKeyLine = CString(pszRootName) + strKeyPath;
    std::vector<WCHAR> nameBuffer;
    std::vector<BYTE> dataBuffer;
    DWORD dwSubKeys = 0;
    DWORD dwValues = 0;
    if (HasLineBreak(strKeyLine, strKeyLine.GetLength()) || !IsReadableKeyPath(strKeyPath) ||
        !SizeBuffers(hKey, nameBuffer, dataBuffer, &dwSubKeys, &dwValues))
        return FALSE;

    CString strBlock = strLead + "[" + strKeyLine + "]\r\n";
    if (!ExportValues(&strBlock, hKey, dwValues, nameBuffer, dataBuffer))
        return FALSE;
    strBlock += "\r\n";
    AppendRegText(pOutput, strBlock, strBlock.GetLength());
    if (!bRecursive)
        return TRUE;

    CString strPrefix = strKeyPath;
    if (strPrefix.IsEmpty() || strPrefix[strPrefix.GetLength() - 1] != '\\')
        strPrefix += '\\';
    int nTries = 0;
    std::string strSubKey;
    for (DWORD dwIndex = 0; dwIndex < dwSubKeys;) {
        DWORD cchName = static_cast<DWORD>(nameBuffer.size());
        LONG lResult = RegEnumKeyExW(hKey, dwIndex, nameBuffer.data(), &cchName, NULL, NULL,
                                     NULL, NULL);
        if (lResult == ERROR_NO_MORE_ITEMS)
            return TRUE;
        if (lResult == ERROR_MORE_DATA && ++nTries < kMaxReadTries) {
            if (!SizeBuffers(hKey, nameBuffer, dataBuffer))
                return FALSE;
            continue;
        }
        if (lResult != ERROR_SUCCESS || !WideNameToAnsi(nameBuffer.data(), cchName, strSubKey))
            return FALSE;
        nTries = 0;
        ++dwIndex;

        HKEY hSubKey = NULL;
        lResult = RegOpenKeyExW(hKey, nameBuffer.data(), kKeyOptions, kKeyAccess, &hSubKey);
        if (lResult == ERROR_ACCESS_DENIED)
            continue;
        if (lResult != ERROR_SUCCESS)
            return FALSE;
        BOOL bResult = ExportOpenedKey(
            pOutput, hSubKey, pszRootName,
            strPrefix + CString(strSubKey.data(), static_cast<int>(strSubKey.size())), TRUE,
            CString());
        RegCloseKey(hSubKey);
        if (!bResult)
            return FALSE;
    }
    return TRUE;
}
}

BOOL ExportRegistry(HKEY hRoot, const CString& strKeyPath, LPCTSTR pszValueName, BOOL bRecursive,
                    CString* pOutput, BOOL bHeader)
{
    LPCTSTR pszRootName = GetRootName(hRoot);
    if (pszRootName == NULL)
        return FALSE;
    CString strLead = bHeader ? CString(kHeader) : CString();
    HKEY hOpenedKey = NULL;
    if (pszValueName == NULL) {
        if (RegOpenKeyExA(hRoot, strKeyPath, kKeyOptions, kKeyAccess, &hOpenedKey) !=
            ERROR_SUCCESS)
            return FALSE;
        BOOL bResult =
            ExportOpenedKey(pOutput, hOpenedKey, pszRootName, strKeyPath, bRecursive, strLead);
        RegCloseKey(hOpenedKey);
        return bResult;
    }

    std::wstring strWideName;
    if (!AnsiNameToWide(pszValueName, strWideName) ||
        RegOpenKeyExA(hRoot, strKeyPath, 0, kKeyAccess, &hOpenedKey) != ERROR_SUCCESS)
        return FALSE;
    DWORD dwType = REG_NONE;
    std::vector<BYTE> data;
    LONG lResult = ReadValue(hOpenedKey, strWideName.c_str(), &dwType, data);
    RegCloseKey(hOpenedKey);
    std::string strData;
    if (lResult != ERROR_SUCCESS ||
        !WideDataToAnsi(dwType, data.data(), static_cast<DWORD>(data.size()), strData))
        return FALSE;

    CString strKeyLine = CString(pszRootName) + strKeyPath;
    CString strLine = FormatRegValue(pszValueName, static_cast<DWORD>(strlen(pszValueName)),
                                     reinterpret_cast<const BYTE*>(strData.data()),
                                     static_cast<DWORD>(strData.size()), dwType);
    if (strLine.IsEmpty() || HasLineBreak(strKeyLine, strKeyLine.GetLength()) ||
        !IsReadableKeyPath(strKeyPath))
        return FALSE;
    CString strText = strLead + "[" + strKeyLine + "]\r\n" + strLine + "\r\n";
    AppendRegText(pOutput, strText, strText.GetLength());
    return TRUE;
}

BOOL ExportRegKey(CString* pOutput, HKEY hRoot, const CString& strKeyPath, BOOL bRecursive)
{
    LPCTSTR pszRootName = GetRootName(hRoot);
    if (pszRootName == NULL)
        return FALSE;
    HKEY hKey = NULL;
    LONG lResult = RegOpenKeyExA(hRoot, strKeyPath, kKeyOptions, kKeyAccess, &hKey);
    if (lResult == ERROR_ACCESS_DENIED)
        return TRUE;
    if (lResult != ERROR_SUCCESS)
        return FALSE;
    BOOL bResult = ExportOpenedKey(pOutput, hKey, pszRootName, strKeyPath, bRecursive, CString());
    RegCloseKey(hKey);
    return bResult;
}

CString FormatRegValue(LPCTSTR pszName, DWORD dwNameLength, const BYTE* pData, DWORD dwDataLength,
                       DWORD dwType)
{
    if (HasLineBreak(pszName, dwNameLength))
        return CString();

    std::string strLine;
    if (dwNameLength == 0) {
        strLine = "@=";
    } else {
        strLine += '"';
        AppendEscaped(strLine, pszName, dwNameLength);
        strLine += "\"=";
    }

    // Everything without an exact text form is written as the bytes of its type.
    if (dwType == REG_SZ && IsPlainText(pData, dwDataLength)) {
        strLine += '"';
        AppendEscaped(strLine, reinterpret_cast<const char*>(pData), dwDataLength - 1);
        strLine += '"';
    } else if (dwType == REG_DWORD && dwDataLength == 4) {
        strLine += "dword:";
        for (int i = 3; i >= 0; --i) {
            strLine += kHexDigits[pData[i] >> 4];
            strLine += kHexDigits[pData[i] & 0x0f];
        }
    } else {
        if (dwType == REG_BINARY) {
            strLine += "hex:";
        } else {
            char szType[24];
            snprintf(szType, sizeof(szType), "hex(%lx):", static_cast<unsigned long>(dwType));
            strLine += szType;
        }
        AppendHex(strLine, pData, dwDataLength);
    }
    strLine += "\r\n";
    return CString(strLine.data(), static_cast<int>(strLine.size()));
}

HKEY FindRegRoot(const char* pszName, size_t nLength)
{
    for (size_t nIndex = 0; nIndex < sizeof(kRootNames) / sizeof(kRootNames[0]); ++nIndex) {
        if (strlen(kRootNames[nIndex]) == nLength + 1 &&
            strncmp(kRootNames[nIndex], pszName, nLength) == 0)
            return reinterpret_cast<HKEY>(reinterpret_cast<ULONG_PTR>(HKEY_CLASSES_ROOT) + nIndex);
    }
    return NULL;
}

BOOL AppendRegText(CString* pOutput, LPCTSTR pszText, int nLength)
{
    pOutput->Append(pszText, nLength);
    return TRUE;
}
