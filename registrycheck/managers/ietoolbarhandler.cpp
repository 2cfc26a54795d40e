#include "ietoolbarhandler.h"

#include "core/wholeread.h"
#include "iepluginmanager.h"

void CIEToolbarHandler::OnValue(HKEY hKey, const CString&, const CString& strValueName, DWORD,
                                DWORD)
{
    // Remove names the value through the ANSI calls, which would delete another one.
    if (!IsWholeValueName(hKey, strValueName))
        return;
    // The value's data says nothing about the toolbar; its name is the CLSID.
    CIEPluginEntry Info;
    Info.SetKey(strValueName);
    Info.SetKind(IE_PLUGIN_TOOLBAR);
    CIEPluginManager::LookupClsid(strValueName, Info);
    m_pManager->GetEntries().push_back(Info);
}

void CIEToolbarHandler::OnKey(HKEY, const CString&, const CString&)
{
    ASSERT(!"toolbars are walked for their values only");
}
