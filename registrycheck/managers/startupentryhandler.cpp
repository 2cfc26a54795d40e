#include "startupentryhandler.h"

#include "core/registrytext.h"
#include "core/wholeread.h"
#include "startupmanager.h"

void CStartupEntryHandler::OnValue(HKEY hKey, const CString&, const CString& strValueName,
                                   DWORD dwType, DWORD dwSize)
{
    CStartupEntry Info;
    Info.m_nHive = m_nHive;
    Info.m_strName = strValueName;

    if (dwType != REG_SZ && dwType != REG_EXPAND_SZ)
        return;
    // Run and Remove name the value through the ANSI calls: a name they cannot carry whole would
    // show and delete another value.
    if (!IsWholeValueName(hKey, strValueName))
        return;
    if (!ReadSizedText(hKey, strValueName, dwSize, Info.m_strCommand))
        return;
    m_pManager->GetEntries().push_back(Info);
}

void CStartupEntryHandler::OnKey(HKEY, const CString&, const CString&)
{
    ASSERT(!"Run keys are walked for their values only");
}
