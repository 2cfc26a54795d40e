#include "iepluginentry.h"

#include <shellapi.h>

CIEPluginEntry::CIEPluginEntry() : m_nKind(IE_PLUGIN_BHO)
{
}

CIEPluginEntry::~CIEPluginEntry() = default;

HINSTANCE CIEPluginEntry::Unregister()
{
    // The file comes from the registry: a double quote in it would end the quoted argument and
    // hand regsvr32.exe switches or further files of someone else's choosing. No file name holds
    // one, so dropping them keeps every real path intact.
    CString strFile = m_strFile;
    strFile.Replace("\"", "");
    CString strParameters = "/u /s \"" + strFile + "\"";
    return ShellExecuteA(NULL, "open", "regsvr32.exe", strParameters, "", SW_HIDE);
}
