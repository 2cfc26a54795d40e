/*
 * Path lookups for the file tests. PathExists answers absolute paths during a scan from the
 * current CExistenceMemo, kept apart by whether the thread sees the native view, and asks
 * PathFileExistsA only on a miss. FindFileInPath tests each PATH folder through PathExists.
 * Expansions are bounded by MAX_PATH, and the program folder is read wide and converted exactly.
 */
#include "pathhelpers.h"

#include "existencememo.h"
#include "nativefileview.h"

#include "core/ansiexact.h"

#include <shlwapi.h>

#include <vector>

BOOL PathExists(const CString& strPath)
{
    CExistenceMemo* pMemo = CExistenceMemo::GetCurrent();
    if (!pMemo || !CExistenceMemo::IsAbsolute(strPath))
        return PathFileExistsA(strPath);
    BOOL bNativeView = CNativeFileView::IsOn();
    BOOL bExists = FALSE;
    if (!pMemo->Find(strPath, bNativeView, &bExists)) {
        bExists = PathFileExistsA(strPath);
        pMemo->Remember(strPath, bNativeView, bExists);
    }
    return bExists;
}

CString ExpandEnvString(const CString& strText)
{
    char szResult[MAX_PATH];
    szResult[0] = '\0';
    DWORD dwLength = ExpandEnvironmentStringsA(strText, szResult, MAX_PATH);
    // A result above MAX_PATH is the size the expansion needs, not a copy, so it counts as a
    // failure.
    if (dwLength == 0 || dwLength > MAX_PATH)
        return CString();
    return CString(szResult);
}

BOOL FindFileInPath(const CString& strFileName)
{
    DWORD dwSize = GetEnvironmentVariableA("PATH", NULL, 0);
    if (dwSize == 0)
        return FALSE;
    CString strPath;
    DWORD dwLength = GetEnvironmentVariableA("PATH", strPath.GetBuffer(static_cast<int>(dwSize)),
                                             dwSize);
    // Should PATH grow between the two reads, the second read returns the larger size it needs,
    // and the buffer is then kept empty.
    strPath.ReleaseBuffer(dwLength < dwSize ? static_cast<int>(dwLength) : 0);
    if (strPath.IsEmpty())
        return FALSE;

    int nPos = 0;
    for (CString strFolder = strPath.Tokenize(";", nPos); nPos != -1;
         strFolder = strPath.Tokenize(";", nPos)) {
        strFolder.TrimRight('\\');
        if (PathExists(strFolder + "\\" + strFileName))
            return TRUE;
    }
    return FALSE;
}

BOOL FitsFileTests(const CString& strText)
{
    // Only an expansion that fails or does not fit makes a text that holds something empty.
    return strText.IsEmpty() || !ExpandEnvString(strText).IsEmpty();
}

CString GetProgramFolder()
{
    std::vector<WCHAR> path(MAX_PATH);
    DWORD dwLength = 0;
    for (;;) {
        dwLength = GetModuleFileNameW(NULL, path.data(), static_cast<DWORD>(path.size()));
        if (dwLength == 0)
            return CString();
        if (dwLength < path.size())
            break;
        // A length equal to the buffer size means the name was cut, so the buffer doubles, 260 to
        // 520 and on, until the name fits.
        path.resize(path.size() * 2);
    }
    CString strModule;
    if (!WideToAnsiExact(path.data(), dwLength, strModule))
        return CString();
    int nSlash = strModule.ReverseFind('\\');
    return nSlash >= 0 ? strModule.Left(nSlash) : strModule;
}
