/*
 * Loads the three settings from one registry key at construction and writes them back in Save.
 * Both directions are driven by the s_values table of value names and member pointers.
 */
#include "settings.h"

namespace
{
const char szSettingsKey[] = "SOFTWARE\\Brightmoor";
}

// Each name is paired with the member it fills, so a new setting needs an entry here and a larger
// array.
const CSettings::Value CSettings::s_values[3] = {
    {"AutoRepair", &CSettings::m_bAutoRepair},
    {"AutoShutdown", &CSettings::m_bAutoShutdown},
    {"ShowSplash", &CSettings::m_bShowSplash},
};

// The defaults are splash on, auto repair off and auto shutdown off. They stay in place when the
// key cannot be opened.
CSettings::CSettings() : m_bShowSplash(1), m_bAutoRepair(0), m_bAutoShutdown(0)
{
    HKEY hKey = NULL;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, szSettingsKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return;
    for (const Value& value : s_values) {
        DWORD dwData = 0;
        DWORD dwType = REG_NONE;
        // The size is set again on each pass because the query overwrites it.
        DWORD dwSize = sizeof(dwData);
        // Anything but a DWORD that fits keeps the default.
        if (::RegQueryValueExA(hKey, value.szName, NULL, &dwType, reinterpret_cast<BYTE*>(&dwData),
                               &dwSize) == ERROR_SUCCESS &&
            dwType == REG_DWORD)
            this->*value.pField = static_cast<int>(dwData);
    }
    ::RegCloseKey(hKey);
}

CSettings::~CSettings()
{
    Save();
}

void CSettings::Save() const
{
    HKEY hKey = NULL;
    // Creates the key if it does not exist yet. If this fails, nothing is saved and no error is
    // reported.
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, szSettingsKey, 0, NULL, REG_OPTION_NON_VOLATILE,
                          KEY_READ | KEY_WRITE, NULL, &hKey, NULL) != ERROR_SUCCESS)
        return;
    for (const Value& value : s_values) {
        // Every value is written on each save, whether or not it changed.
        DWORD dwData = static_cast<DWORD>(this->*value.pField);
        ::RegSetValueExA(hKey, value.szName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwData),
                         sizeof(dwData));
    }
    ::RegCloseKey(hKey);
}
