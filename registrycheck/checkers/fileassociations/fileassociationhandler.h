/*
 * Declares the key handler of the file association walk, which judges extension keys and holds the
 * error list it appends to.
 */
#pragma once

#include "core/registryhandler.h"

class CErrorList;

class CFileAssociationHandler : public CRegistryHandler
{
public:
    explicit CFileAssociationHandler(CErrorList* pErrors) : m_pErrors(pErrors) {}

    void OnValue(HKEY hKey, const CString& strKeyPath, const CString& strValueName, DWORD dwType,
                 DWORD dwSize) override;
    void OnKey(HKEY hKey, const CString& strKeyPath, const CString& strSubKeyName) override;

    // HKEY_CLASSES_ROOT holds a key of that name.
    BOOL IsProgIdExist(const CString& strProgId);

private:
    // Set once by the constructor. It must outlive the walk, since every report goes to it.
    CErrorList* m_pErrors;
};
