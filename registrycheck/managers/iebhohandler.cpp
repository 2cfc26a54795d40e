/*
 * Turns each subkey of the helper objects key into a helper object entry, given a name and file
 * from HKCR\CLSID, and appends it to the manager's list.
 */
#include "iebhohandler.h"

#include "iepluginmanager.h"

void CIEBhoHandler::OnValue(HKEY, const CString&, const CString&, DWORD, DWORD)
{
    ASSERT(!"helper objects are walked for their subkeys only");
}

void CIEBhoHandler::OnKey(HKEY, const CString&, const CString& strSubKeyName)
{
    CIEPluginEntry Info;
    Info.SetKey(strSubKeyName);
    Info.SetKind(IE_PLUGIN_BHO);
    CIEPluginManager::LookupClsid(strSubKeyName, Info);
    m_pManager->GetEntries().push_back(Info);
}
