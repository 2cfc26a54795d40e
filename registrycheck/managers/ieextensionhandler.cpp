/*
 * Builds an extension entry for each subkey of the extensions key and appends it to the manager's
 * list. The name comes from ButtonText, else from MenuText. The file comes from Exec, else from
 * the InprocServer32 default value of the CLSID that ClsidExtension names.
 */
#include "ieextensionhandler.h"

#include "iepluginmanager.h"
#include "core/registrytext.h"

namespace
{
// The default value of HKCR\CLSID\<strClsid>\InprocServer32; empty when it cannot be read.
CString ReadServerFile(const CString& strClsid)
{
    CString strFile;
    HKEY hClsidKey = NULL;
    // Without a CLSID key the file stays empty, and the caller turns an empty file into <Unknown>.
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, "CLSID\\" + strClsid, &hClsidKey) != ERROR_SUCCESS)
        return strFile;
    HKEY hPathKey = NULL;
    if (RegOpenKeyA(hClsidKey, "InprocServer32", &hPathKey) == ERROR_SUCCESS) {
        ReadFixedText(hPathKey, "", strFile);
        RegCloseKey(hPathKey);
    }
    RegCloseKey(hClsidKey);
    return strFile;
}
}

void CIEExtensionHandler::OnValue(HKEY, const CString&, const CString&, DWORD, DWORD)
{
    ASSERT(!"extensions are walked for their subkeys only");
}

void CIEExtensionHandler::OnKey(HKEY hKey, const CString&, const CString& strSubKeyName)
{
    CIEPluginEntry Info;
    Info.SetKey(strSubKeyName);
    Info.SetKind(IE_PLUGIN_EXTENSION);

    CString strFile;
    // When the subkey cannot be opened, the entry is still listed, with no name set and the file
    // <Unknown>.
    HKEY hExtensionkey = NULL;
    if (RegOpenKeyA(hKey, strSubKeyName, &hExtensionkey) == ERROR_SUCCESS) {
        CString strName;
        // ButtonText comes first; MenuText is tried only when reading ButtonText fails.
        if (ReadFixedText(hExtensionkey, "ButtonText", strName) ||
            ReadFixedText(hExtensionkey, "MenuText", strName))
            Info.SetName(strName);

        ReadFixedText(hExtensionkey, "Exec", strFile);
        if (strFile.IsEmpty()) {
            CString strClsid;
            ReadFixedText(hExtensionkey, "ClsidExtension", strClsid);
            if (!strClsid.IsEmpty())
                strFile = ReadServerFile(strClsid);
        }
        RegCloseKey(hExtensionkey);
    }

    Info.SetFile(strFile.IsEmpty() ? CString("<Unknown>") : strFile);
    m_pManager->GetEntries().push_back(Info);
}
