// Clearwell's three settings, REG_DWORD values under HKEY_LOCAL_MACHINE\SOFTWARE\Brightmoor: read
// when the one object is built (before the application starts), written back when it is destroyed
// at exit, and also when the session ends (the system may end the process before the exit).
// Between those they live in memory only. 0 is off, any other value on.
#pragma once

#include "afx.h"

class CSettings
{
public:
    CSettings();
    ~CSettings();
    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    int GetShowSplash() const { return m_bShowSplash; }
    int GetAutoRepair() const { return m_bAutoRepair; }
    int GetAutoShutdown() const { return m_bAutoShutdown; }
    void SetShowSplash(int bShowSplash) { m_bShowSplash = bShowSplash; }
    void SetAutoRepair(int bAutoRepair) { m_bAutoRepair = bAutoRepair; }
    void SetAutoShutdown(int bAutoShutdown) { m_bAutoShutdown = bAutoShutdown; }
    // Writes the three values back now, as the destruction does.
    void Save() const;

private:
    struct Value
    {
        const char* szName;
        int CSettings::*pField;
    };
    // The values in the order they are read and written.
    static const Value s_values[3];

    int m_bShowSplash;
    int m_bAutoRepair;
    int m_bAutoShutdown;
};

// The program's one settings object (never NULL).
CSettings* GetSettings();
