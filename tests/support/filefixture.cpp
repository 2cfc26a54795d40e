/*
 * Per-test folders under the system temporary folder, plus helpers for files, folders and
 * environment variables built on the Win32 ANSI calls. Each FileFixture root is named from the
 * given name, the process id and an atomic counter. It is cleared when the fixture is made and
 * deleted with its contents when the fixture ends. EnvFixture saves a variable's previous value,
 * or the fact that it was absent, and puts that back in its destructor.
 */
#include "filefixture.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>

namespace testsupport
{
FileFixture::FileFixture(const std::string& strName)
{
    static std::atomic<int> nCounter{0};
    char szTemp[MAX_PATH];
    // GetTempPathA returns the length without the nul. The path ends in a backslash, which is
    // stripped so that exactly one separator goes before the folder name.
    DWORD dwLength = GetTempPathA(MAX_PATH, szTemp);
    std::string strTemp(szTemp, dwLength);
    while (!strTemp.empty() && strTemp.back() == '\\')
        strTemp.pop_back();
    m_strRoot = strTemp + "\\" + strName + "_" + std::to_string(GetCurrentProcessId()) + "_" +
                std::to_string(++nCounter);
    // Clears anything left at that path by an earlier process that had the same id.
    DeleteTree(m_strRoot);
    MakeFolders(m_strRoot);
}

FileFixture::~FileFixture()
{
    DeleteTree(m_strRoot);
}

std::string FileFixture::Path(const std::string& strRelative) const
{
    return strRelative.empty() ? m_strRoot : m_strRoot + "\\" + strRelative;
}

std::string FileFixture::File(const std::string& strRelative, const std::string& strContents)
{
    std::string strPath = Path(strRelative);
    // Makes the parent folders first, so a nested relative name like "a\b\c.txt" works.
    size_t nSlash = strPath.rfind('\\');
    if (nSlash != std::string::npos)
        MakeFolders(strPath.substr(0, nSlash));
    // A write failure is reported without stopping the test, and the path is still returned.
    EXPECT_TRUE(WriteFile(strPath, strContents)) << "cannot write " << strPath;
    return strPath;
}

std::string FileFixture::Folder(const std::string& strRelative)
{
    std::string strPath = Path(strRelative);
    MakeFolders(strPath);
    return strPath;
}

EnvFixture::EnvFixture(const std::string& strName, const std::string& strValue)
    : m_strName(strName), m_bHad(false)
{
    // Called with no buffer, this returns the size including the nul, or 0 when the variable is
    // absent.
    DWORD dwSize = GetEnvironmentVariableA(strName.c_str(), NULL, 0);
    if (dwSize > 0) {
        std::string strOld(dwSize, '\0');
        DWORD dwLength = GetEnvironmentVariableA(strName.c_str(), &strOld[0], dwSize);
        // On success the second call returns the length without the nul, which is below dwSize.
        // Any other result is treated as the variable having been absent.
        m_bHad = dwLength < dwSize;
        if (m_bHad)
            m_strOld = strOld.substr(0, dwLength);
    }
    // An empty value removes the variable instead of setting it to empty.
    SetEnvironmentVariableA(strName.c_str(), strValue.empty() ? NULL : strValue.c_str());
}

EnvFixture::~EnvFixture()
{
    SetEnvironmentVariableA(m_strName.c_str(), m_bHad ? m_strOld.c_str() : NULL);
}

bool FileExists(const std::string& strPath)
{
    return GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void MakeFolders(const std::string& strPath)
{
    // The search starts at index 3 to step past a drive root like "C:\". For "C:\a\b" it makes
    // "C:\a", then the whole path, since substr with npos takes everything. Folders that already
    // exist make CreateDirectoryA fail, which is ignored.
    for (size_t nPos = strPath.find('\\', 3); ; nPos = strPath.find('\\', nPos + 1)) {
        std::string strPart = strPath.substr(0, nPos);
        CreateDirectoryA(strPart.c_str(), NULL);
        if (nPos == std::string::npos)
            break;
    }
}

void DeleteTree(const std::string& strPath)
{
    WIN32_FIND_DATAA FindData;
    HANDLE hFind = FindFirstFileA((strPath + "\\*").c_str(), &FindData);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            std::string strName = FindData.cFileName;
            if (strName == "." || strName == "..")
                continue;
            std::string strChild = strPath + "\\" + strName;
            if (FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                DeleteTree(strChild);
            } else {
                // Read-only files are cleared first, since DeleteFileA won't remove them.
                SetFileAttributesA(strChild.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(strChild.c_str());
            }
        } while (FindNextFileA(hFind, &FindData));
        FindClose(hFind);
    }
    // Runs even when nothing was listed, and its failure on an absent path is ignored.
    RemoveDirectoryA(strPath.c_str());
}

std::string ReadFile(const std::string& strPath)
{
    // Writing is shared, so that a file that a program keeps open for writing can be read.
    HANDLE hFile = CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               NULL, OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return "";
    std::string strContents;
    char buffer[65536];
    DWORD dwRead = 0;
    // Reads in 64 KiB chunks until a read fails or returns nothing.
    while (::ReadFile(hFile, buffer, sizeof(buffer), &dwRead, NULL) && dwRead > 0)
        strContents.append(buffer, dwRead);
    CloseHandle(hFile);
    return strContents;
}

bool WriteFile(const std::string& strPath, const std::string& strContents)
{
    // CREATE_ALWAYS truncates an existing file.
    HANDLE hFile = CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD dwWritten = 0;
    // Empty contents skip the write, so dwWritten stays 0, which matches the size and gives
    // success.
    BOOL bOk = strContents.empty() ||
               ::WriteFile(hFile, strContents.data(), static_cast<DWORD>(strContents.size()),
                           &dwWritten, NULL);
    CloseHandle(hFile);
    return bOk && dwWritten == strContents.size();
}

std::string ModuleFolder()
{
    char szPath[MAX_PATH];
    DWORD dwLength = GetModuleFileNameA(NULL, szPath, MAX_PATH);
    std::string strPath(szPath, dwLength);
    size_t nSlash = strPath.rfind('\\');
    // Cuts the executable's own path at its last backslash.
    return nSlash == std::string::npos ? strPath : strPath.substr(0, nSlash);
}
}
