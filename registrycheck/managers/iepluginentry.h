// One Internet Explorer plug-in as the IE plug-in manager lists it: a browser helper object, a
// toolbar or an extension, with its display name and the file that implements it.
#pragma once

#include "afx.h"

enum
{
    IE_PLUGIN_BHO = 0,
    IE_PLUGIN_TOOLBAR = 1,
    IE_PLUGIN_EXTENSION = 2,
};

class CIEPluginEntry
{
public:
    CIEPluginEntry();
    ~CIEPluginEntry();

    int GetKind() const { return m_nKind; }
    CString GetName() const { return m_strName; }
    CString GetKey() const { return m_strKey; }
    CString GetFile() const { return m_strFile; }

    void SetKind(int nKind) { m_nKind = nKind; }
    void SetName(const CString& strName) { m_strName = strName; }
    void SetKey(const CString& strKey) { m_strKey = strKey; }
    void SetFile(const CString& strFile) { m_strFile = strFile; }

    // Starts regsvr32.exe hidden and silent to unregister the file; waits for nothing. Returns
    // the shell's result.
    HINSTANCE Unregister();
    // regsvr32.exe's parameters for a file: silent unregistration, the file one quoted argument.
    static CString GetUnregisterParameters(const CString& strFile);
    // Deletes the entry's key (helper object, extension) or value (toolbar) through the backup
    // manager; the plug-in's class registration and its file stay.
    void Remove();

private:
    int m_nKind;
    CString m_strName;
    // The helper object's CLSID subkey, the toolbar's value or the extension's subkey.
    CString m_strKey;
    CString m_strFile;
};
