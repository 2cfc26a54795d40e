// CTime: a calendar time (seconds since 1970, UTC) shown in local time.
#pragma once

#include "afx.h"

#include <ctime>

class CTime
{
public:
    CTime() = default;
    CTime(time_t time) : m_time(time) {}
    // Local date and time; a date the C library cannot convert gives time 0 (no exception).
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);

    static CTime GetCurrentTime();
    time_t GetTime() const { return m_time; }
    // Local time; milliseconds are 0.
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday

    // strftime-like (%a %A %b %B %d %H %I %m %M %p %S %y %Y %%) with English names whatever
    // the locale.
    CString Format(LPCTSTR pszFormat) const;

    bool operator==(CTime time) const { return m_time == time.m_time; }
    bool operator!=(CTime time) const { return m_time != time.m_time; }
    bool operator<(CTime time) const { return m_time < time.m_time; }
    bool operator>(CTime time) const { return m_time > time.m_time; }

private:
    BOOL GetLocalTm(struct tm& tmLocal) const;
    time_t m_time = 0;
};
