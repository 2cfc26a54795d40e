#include "pathhelpers.h"

#include <shlwapi.h>

namespace
{
BOOL ExpandIntoPath(const CString& strText, char (&szResult)[MAX_PATH])
{
    szResult[0] = '\0';
    DWORD dwLength = ExpandEnvironmentStringsA(strText, szResult, MAX_PATH);
    return dwLength != 0 && dwLength <= MAX_PATH;
}
}

CString ExpandEnvString(const CString& strText)
{
    char szResult[MAX_PATH];
    if (!ExpandIntoPath(strText, szResult))
        return CString();
    return CString(szResult);
}

BOOL FitsFileTests(const CString& strText)
{
    char szResult[MAX_PATH];
    return ExpandIntoPath(strText, szResult);
}

BOOL FindFileInPath(const CString& strFileName)
{
    DWORD dwSize = GetEnvironmentVariableA("PATH", NULL, 0);
    if (dwSize == 0)
        return FALSE;
    CString strPath;
    DWORD dwLength = GetEnvironmentVariableA("PATH", strPath.GetBuffer(static_cast<int>(dwSize)),
                                             dwSize);
    strPath.ReleaseBuffer(dwLength < dwSize ? static_cast<int>(dwLength) : 0);
    if (strPath.IsEmpty())
        return FALSE;

    int nPos = 0;
    for (CString strFolder = strPath.Tokenize(";", nPos); nPos != -1;
         strFolder = strPath.Tokenize(";", nPos)) {
        strFolder.TrimRight('\\');
        if (PathFileExistsA(strFolder + "\\" + strFileName))
            return TRUE;
    }
    return FALSE;
}
