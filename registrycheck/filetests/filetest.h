// The steps from which the checkers' file tests are built. Each handler's IsFileExist runs its own
// sequence of these on one entry's text: the input as it was passed and a working copy that the
// steps change. A step that "hits" answers TRUE: the file the entry names is present.
#pragma once

#include "afx.h"

class CFileTest
{
public:
    explicit CFileTest(const CString& strInput);

    const CString& GetInput() const { return m_strInput; }
    const CString& GetPathCopy() const { return m_strPathCopy; }
    void SetPathCopy(const CString& strPathCopy) { m_strPathCopy = strPathCopy; }

    // T: the working copy loses its leading and trailing white space.
    void Trim();
    // X: the working copy is replaced by its expansion.
    void Expand();
    // Z: TRUE when the working copy is empty (the test then answers FALSE).
    BOOL IsEmpty() const;
    // Q: a quoted copy keeps what stands between its first two quotes; an unquoted one keeps what
    // stands before its first space.
    void Unquote();

    // E, Ee, Ec: the working copy, with the extension appended when one is given, exists.
    BOOL Exists(LPCTSTR pszExtension = "") const;
    // P, Pe, Pc: the working copy, with the extension appended, lies below a folder of the PATH.
    BOOL InPath(LPCTSTR pszExtension = "") const;
    // Pd: the folder part of the working copy lies below a folder of the PATH.
    BOOL FolderInPath() const;
    // A: a prefix of the input made of whole space-separated words exists, so that an unquoted
    // path with spaces in its folder names is found although it carries arguments.
    BOOL WordPrefixExists() const;
    // L: the input is a file followed by a backslash and something more (a type library's
    // resource number): the part before the last backslash is a file, not a folder.
    BOOL ResourceFileExists() const;

    // For the retry of the tests that expand: the input is replaced by its expansion; TRUE when
    // that changed it. A reference whose value holds a space (%ProgramFiles%) leaves A's
    // unexpanded words naming nothing and the expanded copy cut at that space by Q.
    BOOL ExpandInput();

    // The lookups of a command line once its program part is cut out: E, Ee, Ec, P, then Pd when
    // asked, then Pe, Pc and A.
    BOOL ProgramExists(BOOL bFolderInPath) const;

private:
    CString m_strInput;
    CString m_strPathCopy;
};

// The part of the text before its last backslash; empty when the text has no backslash or only
// one in front.
CString FolderPart(const CString& strText);
