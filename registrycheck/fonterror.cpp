#include "fonterror.h"

#include "areakeys.h"
#include "areas.h"
#include "backupmanager.h"

UINT CFontError::GetArea()
{
    return AREA_FONTS;
}

BOOL CFontError::Fix()
{
    return GetBackupManager()->DeleteValue(HKEY_LOCAL_MACHINE, FONTS_KEY, m_strName);
}

BOOL CFontError::GetReason(CString& strReason)
{
    strReason.Format("Font %s is absent", m_strName.GetString());
    return TRUE;
}

BOOL CFontError::GetLocation(CString& strLocation)
{
    strLocation.Format("HKLM\\" FONTS_KEY " (VALUE:%s)", m_strName.GetString());
    return TRUE;
}
