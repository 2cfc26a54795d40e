// Files and folders for tests, in a folder of their own inside the prefix's temporary folder,
// removed with everything in it at the end.
#pragma once

#include <string>

namespace testsupport
{
class FileFixture
{
public:
    // strName becomes part of the folder's name, which may hold spaces.
    explicit FileFixture(const std::string& strName = "files");
    ~FileFixture();
    FileFixture(const FileFixture&) = delete;
    FileFixture& operator=(const FileFixture&) = delete;

    // The fixture's folder, a Windows path without trailing backslash.
    const std::string& Root() const { return m_strRoot; }
    // Makes the file Root()\strRelative (and the folders on its way); returns its full path.
    std::string File(const std::string& strRelative, const std::string& strContents = "");
    // Makes the folder Root()\strRelative and those on its way; returns its full path.
    std::string Folder(const std::string& strRelative);
    // Root()\strRelative, made or not.
    std::string Path(const std::string& strRelative) const;

private:
    std::string m_strRoot;
};

// An environment variable of this process set for the fixture's lifetime (an empty value removes
// it), then put back as it was: for PATH lookups and environment references in tests.
class EnvFixture
{
public:
    EnvFixture(const std::string& strName, const std::string& strValue);
    ~EnvFixture();
    EnvFixture(const EnvFixture&) = delete;
    EnvFixture& operator=(const EnvFixture&) = delete;

private:
    std::string m_strName;
    std::string m_strOld;
    bool m_bHad;
};

bool FileExists(const std::string& strPath);
// Makes every folder of the path (a Windows path) that is missing.
void MakeFolders(const std::string& strPath);
// Deletes a folder with everything below it; no error when it is absent.
void DeleteTree(const std::string& strPath);
// The whole contents of a file; empty when it cannot be read.
std::string ReadFile(const std::string& strPath);
bool WriteFile(const std::string& strPath, const std::string& strContents);
// The folder of the running test program, without trailing backslash.
std::string ModuleFolder();
}
