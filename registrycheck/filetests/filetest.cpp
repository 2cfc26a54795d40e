/*
 * Implements the steps that file tests combine. Trim, Expand and Unquote reshape the working copy,
 * and existence and PATH lookups then probe it. WordPrefixExists and ResourceFileExists work on
 * the input instead. ProgramExists chains the lookups with short-circuit evaluation, so the first
 * hit ends the test.
 */
#include "filetest.h"

#include "pathhelpers.h"

#include <shlwapi.h>

CString FolderPart(const CString& strText)
{
    int nBackslash = strText.ReverseFind('\\');
    // A backslash at position 0 gives empty, as does no backslash: "\x" has no folder part.
    if (nBackslash <= 0)
        return CString();
    return strText.Left(nBackslash);
}

CFileTest::CFileTest(const CString& strInput) : m_strInput(strInput), m_strPathCopy(strInput)
{
}

void CFileTest::Trim()
{
    m_strPathCopy.Trim();
}

void CFileTest::Expand()
{
    m_strPathCopy = ExpandEnvString(m_strPathCopy);
}

BOOL CFileTest::IsEmpty() const
{
    return m_strPathCopy.IsEmpty();
}

void CFileTest::Unquote()
{
    if (!m_strPathCopy.IsEmpty() && m_strPathCopy[0] == '"') {
        int nClosing = m_strPathCopy.Find('"', 1);
        // With no closing quote the copy is left as it was, opening quote included.
        if (nClosing > 0)
            m_strPathCopy = m_strPathCopy.Mid(1, nClosing - 1);
        return;
    }
    // Example: "notepad.exe /p file" keeps "notepad.exe".
    int nSpace = m_strPathCopy.Find(' ');
    if (nSpace >= 0)
        m_strPathCopy = m_strPathCopy.Left(nSpace);
}

BOOL CFileTest::Exists(LPCTSTR pszExtension) const
{
    return PathFileExistsA(m_strPathCopy + pszExtension);
}

BOOL CFileTest::InPath(LPCTSTR pszExtension) const
{
    return FindFileInPath(m_strPathCopy + pszExtension);
}

BOOL CFileTest::FolderInPath() const
{
    CString strFolder = FolderPart(m_strPathCopy);
    return !strFolder.IsEmpty() && FindFileInPath(strFolder);
}

BOOL CFileTest::WordPrefixExists() const
{
    CString strFileName;
    int nPos = 0;
    // Tokenize skips runs of spaces, so a doubled space is rebuilt as one, and nPos becomes -1
    // only after the last token. Example: "C:\Program Files\app.exe -x" tries "C:\Program", then
    // "C:\Program Files\app.exe", which hits.
    for (CString strToken = m_strInput.Tokenize(" ", nPos); nPos != -1;
         strToken = m_strInput.Tokenize(" ", nPos)) {
        if (!strFileName.IsEmpty())
            strFileName += ' ';
        strFileName += strToken;
        if (PathFileExistsA(strFileName))
            return TRUE;
    }
    return FALSE;
}

BOOL CFileTest::ResourceFileExists() const
{
    CString strFile = FolderPart(m_strInput);
    if (strFile.IsEmpty())
        return FALSE;
    DWORD dwAttributes = GetFileAttributesA(strFile);
    // The part must exist and not be a folder: "C:\lib.tlb\2" hits only when C:\lib.tlb is a file.
    return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL CFileTest::ProgramExists(BOOL bFolderInPath) const
{
    return Exists() || Exists(".exe") || Exists(".com") || InPath() ||
           (bFolderInPath && FolderInPath()) || InPath(".exe") || InPath(".com") ||
           WordPrefixExists();
}

BOOL CFileTest::ExpandInput()
{
    CString strExpanded = ExpandEnvString(m_strInput);
    // Unchanged input returns FALSE, so the caller can skip a retry that would repeat the same
    // tests.
    if (strExpanded == m_strInput)
        return FALSE;
    m_strInput = strExpanded;
    return TRUE;
}
