/*
 * Judges each value of the Help key, whose name is a help file and whose data is its folder. An
 * error is recorded when the joined path does not exist.
 */
#include "helpfileshandler.h"

#include "core/errorlist.h"
#include "helpfileerror.h"
#include "filetests/pathhelpers.h"
#include "core/valuetext.h"
#include "core/wholeread.h"

#include <shlwapi.h>

void CHelpFilesHandler::OnValue(HKEY hKey, const CString& /*strKeyPath*/,
                                const CString& strValueName, DWORD dwType, DWORD /*dwSize*/)
{
    // Not reported when it cannot be tested: not read whole, or too long for the file tests.
    if (dwType != REG_SZ && dwType != REG_EXPAND_SZ) {
        // A non-string value names no folder, so it is reported outright once it reads whole.
        if (IsWholeValue(hKey, strValueName))
            Report(strValueName);
        return;
    }
    CString strValueData;
    if (!ReadValueText(hKey, strValueName, VALUE_BUFFER_SIZE, strValueData, dwType))
        return;
    // The folder is expanded only for REG_EXPAND_SZ. Trailing backslashes are dropped, so folder
    // "C:\Help\" and name "a.hlp" give "C:\Help\a.hlp" with a single separator.
    CString strFolder = dwType == REG_EXPAND_SZ ? ExpandEnvString(strValueData) : strValueData;
    strFolder.TrimRight('\\');
    CString strPath = strFolder + "\\" + strValueName;
    if (IsFileExist(strPath))
        return;
    // Both the raw data and the joined path must fit the file tests, since a short folder can
    // still make the joined path too long.
    if (FitsFileTests(strValueData) && FitsFileTests(strPath) && IsWholeValue(hKey, strValueName))
        Report(strValueName);
}

void CHelpFilesHandler::OnKey(HKEY, const CString&, const CString&)
{
    ASSERT(FALSE);
}

BOOL CHelpFilesHandler::IsFileExist(const CString& strPath)
{
    // PathFileExistsA accepts folders as well as files.
    return PathFileExistsA(strPath);
}

void CHelpFilesHandler::Report(const CString& strValueName)
{
    CHelpFileError* pError = new CHelpFileError;
    pError->SetName(strValueName);
    m_pErrors->Add(pError);
}
