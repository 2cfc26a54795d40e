/*
 * Declares the value handler of the help files walk, which tests the joined help file paths and
 * holds the error list it appends to.
 */
#pragma once

#include "core/registryhandler.h"

class CErrorList;

class CHelpFilesHandler : public CRegistryHandler
{
public:
    explicit CHelpFilesHandler(CErrorList* pErrors) : m_pErrors(pErrors) {}

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

    // The help file exists.
    BOOL IsFileExist(const CString& strPath);

private:
    // Appends one record, named by the value.
    void Report(const CString& strValueName);

    CErrorList* m_pErrors;
};
