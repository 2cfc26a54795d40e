#include "helpfileshandler.h"

#include "core/errorlist.h"
#include "helpfileerror.h"
#include "filetests/pathhelpers.h"
#include "core/valuetext.h"

#include <shlwapi.h>

void CHelpFilesHandler::OnValue(HKEY hKey, const CString& /*strKeyPath*/,
                                const CString& strValueName, DWORD dwType, DWORD /*dwSize*/)
{
    if (dwType != REG_SZ && dwType != REG_EXPAND_SZ) {
        Report(strValueName);
        return;
    }
    CString strValueData;
    if (!ReadValueText(hKey, strValueName, VALUE_BUFFER_SIZE, strValueData, dwType))
        return;
    if (dwType == REG_EXPAND_SZ)
        strValueData = ExpandEnvString(strValueData);
    strValueData.TrimRight('\\');
    if (!IsFileExist(strValueData + "\\" + strValueName))
        Report(strValueName);
}

void CHelpFilesHandler::OnKey(HKEY, const CString&, const CString&)
{
    ASSERT(FALSE);
}

BOOL CHelpFilesHandler::IsFileExist(const CString& strPath)
{
    return PathExists(strPath);
}

void CHelpFilesHandler::Report(const CString& strValueName)
{
    CHelpFileError* pError = new CHelpFileError;
    pError->SetName(strValueName);
    m_pErrors->Add(pError);
}
