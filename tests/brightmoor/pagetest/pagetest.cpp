/*
 * Gives the page tests a copy of the program in its own folder whose Backup folder can be filled
 * and listed, a page switch that waits for the page's control to show, and session files written
 * and read in one byte layout. That layout is a raw SYSTEMTIME, a 4-byte record count, then for
 * each record a 4-byte type and two length-prefixed strings. SessionFile writes it and
 * ReadSessionFile reads it back in the same order. BackUpAndDeleteKey exports a key into a type-0
 * record before deleting the key.
 */
#include "pagetest.h"

#include "clearwelltest.h"

#include "backup/regexport.h"
#include "regfixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pagetest
{
ClearwellCopy::ClearwellCopy(const std::string& strBuilt) : m_files("clearwell copy")
{
    // A failed copy only records a test failure; construction still finishes, and later paths
    // point at a missing Exe.
    EXPECT_TRUE(CopyFileA(strBuilt.c_str(), Exe().c_str(), FALSE)) << "cannot copy " << strBuilt;
}

std::string ClearwellCopy::BackupFile(const std::string& strName, const std::string& strContents)
{
    return m_files.File("Backup\\" + strName, strContents);
}

std::vector<std::string> ClearwellCopy::BackupFiles() const
{
    std::vector<std::string> vecNames;
    WIN32_FIND_DATAA FindData;
    // A missing folder gives INVALID_HANDLE_VALUE and an empty list; the attribute check skips
    // subfolders, "." and "..".
    HANDLE hFind = FindFirstFileA((BackupFolder() + "\\*").c_str(), &FindData);
    if (hFind == INVALID_HANDLE_VALUE)
        return vecNames;
    do {
        if (!(FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            vecNames.push_back(FindData.cFileName);
    } while (FindNextFileA(hFind, &FindData));
    FindClose(hFind);
    return vecNames;
}

bool ShowPage(clearwelltest::Clearwell& app, int nPage, int nControl)
{
    app.ClickNavigationEntry(nPage);
    // The list shows its new selection before the view has switched the page.
    return windriver::WaitFor([&] { return IsWindowVisible(app.Control(nControl)) != FALSE; });
}

SYSTEMTIME MakeTime(WORD wYear, WORD wMonth, WORD wDay, WORD wHour, WORD wMinute)
{
    SYSTEMTIME st = {};
    st.wYear = wYear;
    st.wMonth = wMonth;
    st.wDay = wDay;
    st.wHour = wHour;
    st.wMinute = wMinute;
    return st;
}

namespace
{
void AppendDword(std::string& strBytes, DWORD dw)
{
    // The four bytes go in the machine's byte order, the same order that the memcpy in
    // ReadSessionFile reads them back in.
    strBytes.append(reinterpret_cast<const char*>(&dw), 4);
}
}

std::string SessionFile(const SYSTEMTIME& st, const std::vector<SessionRecord>& records)
{
    // Example: one type-1 record with description "ab" and empty text gives 16 + 4 + 4 + 4 + 2 + 4
    // = 34 bytes.
    std::string strBytes(reinterpret_cast<const char*>(&st), sizeof(st));
    AppendDword(strBytes, static_cast<DWORD>(records.size()));
    for (const SessionRecord& record : records) {
        AppendDword(strBytes, record.dwType);
        AppendDword(strBytes, static_cast<DWORD>(record.strDescription.size()));
        strBytes += record.strDescription;
        AppendDword(strBytes, static_cast<DWORD>(record.strText.size()));
        strBytes += record.strText;
    }
    return strBytes;
}

bool ReadSessionFile(const std::string& strPath, std::vector<SessionRecord>* pRecords,
                     SYSTEMTIME* pst)
{
    std::string strBytes = testsupport::ReadFile(strPath);
    size_t nPos = 0;
    auto Take = [&](void* pData, size_t nSize) {
        // The check compares the remaining bytes with nSize, so a huge nSize cannot wrap; a short
        // read fails without moving nPos.
        if (strBytes.size() - nPos < nSize)
            return false;
        memcpy(pData, strBytes.data() + nPos, nSize);
        nPos += nSize;
        return true;
    };
    auto TakeText = [&](std::string& strText) {
        DWORD dwLength = 0;
        // A length past the end of the bytes fails the read rather than taking a shorter
        // substring.
        if (!Take(&dwLength, 4) || strBytes.size() - nPos < dwLength)
            return false;
        strText = strBytes.substr(nPos, dwLength);
        nPos += dwLength;
        return true;
    };
    SYSTEMTIME st;
    DWORD dwCount = 0;
    if (!Take(&st, sizeof(st)) || !Take(&dwCount, 4))
        return false;
    // The clear comes only after the header is read; a record that is cut short returns false and
    // leaves the records already read in place.
    pRecords->clear();
    for (DWORD i = 0; i < dwCount; ++i) {
        SessionRecord record;
        if (!Take(&record.dwType, 4) || !TakeText(record.strDescription) ||
            !TakeText(record.strText))
            return false;
        pRecords->push_back(record);
    }
    if (pst)
        *pst = st;
    return true;
}

SessionRecord BackUpAndDeleteKey(HKEY hRoot, const std::string& strParentPath,
                                 const std::string& strName)
{
    std::string strPath = strParentPath + "\\" + strName;
    SessionRecord record;
    record.dwType = 0;
    // Any root other than HKEY_LOCAL_MACHINE is written as HKCU.
    record.strDescription = std::string("KEY:") + (hRoot == HKEY_LOCAL_MACHINE ? "HKLM\\" : "HKCU\\") + strPath;
    CString strText;
    // The export must come before the delete so that the record holds the key's contents.
    EXPECT_TRUE(ExportRegistry(hRoot, strPath.c_str(), NULL, TRUE, &strText, TRUE));
    record.strText.assign(strText.GetString(), strText.GetLength());
    testsupport::DeleteKeyTree(hRoot, strPath);
    return record;
}
}
