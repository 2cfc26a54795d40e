// What the tests of Clearwell's pages share: a copy of Clearwell in a folder of its own (its
// "Backup" folder is then the test's own), the choice of a page, and session files written and
// read as the program stores them.
#pragma once

#include "clearwelltest.h"
#include "filefixture.h"

#include <windows.h>

#include <string>
#include <vector>

namespace pagetest
{
// Clearwell.exe, or a test build of it given by its path, copied into a folder of its own as
// Clearwell.exe.
class ClearwellCopy
{
public:
    explicit ClearwellCopy(const std::string& strBuilt = clearwelltest::BinFolder() + "\\Clearwell.exe");
    const std::string& Folder() const { return m_files.Root(); }
    std::string Exe() const { return m_files.Path("Clearwell.exe"); }
    std::string BackupFolder() const { return m_files.Path("Backup"); }
    // A file of the "Backup" folder (made when missing); returns its path.
    std::string BackupFile(const std::string& strName, const std::string& strContents);
    // The names of the "Backup" folder's files.
    std::vector<std::string> BackupFiles() const;
    testsupport::FileFixture& Files() { return m_files; }

private:
    testsupport::FileFixture m_files;
};

// Chooses the page in the navigation list as a click does, and waits until the view shows the
// page's control nControl; false when it does not.
bool ShowPage(clearwelltest::Clearwell& app, int nPage, int nControl);

// One record of a session file.
struct SessionRecord
{
    DWORD dwType; // 0 key, 1 value
    std::string strDescription;
    std::string strText;
    bool operator==(const SessionRecord& other) const
    {
        return dwType == other.dwType && strDescription == other.strDescription &&
               strText == other.strText;
    }
};

SYSTEMTIME MakeTime(WORD wYear, WORD wMonth, WORD wDay, WORD wHour, WORD wMinute);
// The bytes of a session file.
std::string SessionFile(const SYSTEMTIME& st, const std::vector<SessionRecord>& records);
// False when the file does not hold a whole session.
bool ReadSessionFile(const std::string& strPath, std::vector<SessionRecord>* pRecords,
                     SYSTEMTIME* pst = NULL);

// Backs up the key as a repair would (the record of a key action) and deletes it.
SessionRecord BackUpAndDeleteKey(HKEY hRoot, const std::string& strParentPath,
                                 const std::string& strName);
}
