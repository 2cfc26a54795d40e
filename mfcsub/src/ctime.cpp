/*
 * CTime stores a time_t in m_time and converts it to local calendar fields on demand. The
 * constructors build it from local date and time fields through mktime and store 0 when the result
 * is invalid. Each accessor goes back through localtime_s and returns 0 or FALSE when that
 * conversion fails. Format walks its pattern itself and takes month and day names from the fixed
 * English tables here.
 */
#include "atltime.h"

namespace
{
const char* const g_szMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char* const g_szDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

time_t MakeTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    struct tm tmLocal = {};
    // struct tm counts years from 1900 and months from 0, so callers pass ordinary values such as
    // month 1; mktime also normalises out-of-range fields, so month 13 rolls into January of the
    // next year.
    tmLocal.tm_year = nYear - 1900;
    tmLocal.tm_mon = nMonth - 1;
    tmLocal.tm_mday = nDay;
    tmLocal.tm_hour = nHour;
    tmLocal.tm_min = nMin;
    tmLocal.tm_sec = nSec;
    // Passed straight to tm_isdst: a negative value lets mktime decide whether daylight saving
    // applies.
    tmLocal.tm_isdst = nDST;
    time_t time = mktime(&tmLocal);
    return time == static_cast<time_t>(-1) ? 0 : time;
}
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(MakeTime(nYear, nMonth, nDay, nHour, nMin, nSec, nDST))
{
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : m_time(MakeTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST))
{
}

CTime CTime::GetCurrentTime()
{
    return CTime(::time(NULL));
}

BOOL CTime::GetLocalTm(struct tm& tmLocal) const
{
    return localtime_s(&tmLocal, &m_time) == 0;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm tmLocal;
    if (!GetLocalTm(tmLocal))
        return FALSE;
    st.wYear = static_cast<WORD>(tmLocal.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tmLocal.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(tmLocal.tm_wday);
    st.wDay = static_cast<WORD>(tmLocal.tm_mday);
    st.wHour = static_cast<WORD>(tmLocal.tm_hour);
    st.wMinute = static_cast<WORD>(tmLocal.tm_min);
    st.wSecond = static_cast<WORD>(tmLocal.tm_sec);
    // time_t has whole-second resolution, so there are no milliseconds to report.
    st.wMilliseconds = 0;
    return TRUE;
}

// Each accessor converts afresh and returns 0 if localtime_s fails; GetDayOfWeek is 1-based, so
// Sunday is 1.
#define CTIME_FIELD(name, expr) \
    int CTime::name() const \
    { \
        struct tm tmLocal; \
        return GetLocalTm(tmLocal) ? (expr) : 0; \
    }
CTIME_FIELD(GetYear, tmLocal.tm_year + 1900)
CTIME_FIELD(GetMonth, tmLocal.tm_mon + 1)
CTIME_FIELD(GetDay, tmLocal.tm_mday)
CTIME_FIELD(GetHour, tmLocal.tm_hour)
CTIME_FIELD(GetMinute, tmLocal.tm_min)
CTIME_FIELD(GetSecond, tmLocal.tm_sec)
CTIME_FIELD(GetDayOfWeek, tmLocal.tm_wday + 1)
#undef CTIME_FIELD

CString CTime::Format(LPCTSTR pszFormat) const
{
    CString strResult;
    struct tm tmLocal;
    if (!pszFormat || !GetLocalTm(tmLocal))
        return strResult;
    // Our own conversions: the C library's %b and %a follow the locale.
    for (const char* p = pszFormat; *p; ++p) {
        // A lone '%' at the end of the pattern is copied as a literal character.
        if (*p != '%' || !p[1]) {
            strResult += *p;
            continue;
        }
        ++p;
        CString strField;
        switch (*p) {
        case 'a': strField = CString(g_szDays[tmLocal.tm_wday], 3); break;
        case 'A': strField = g_szDays[tmLocal.tm_wday]; break;
        case 'b': strField = CString(g_szMonths[tmLocal.tm_mon], 3); break;
        case 'B': strField = g_szMonths[tmLocal.tm_mon]; break;
        case 'd': strField.Format("%02d", tmLocal.tm_mday); break;
        case 'H': strField.Format("%02d", tmLocal.tm_hour); break;
        // 12-hour clock: hour 0 prints as 12 and hour 13 as 01.
        case 'I': strField.Format("%02d", tmLocal.tm_hour % 12 ? tmLocal.tm_hour % 12 : 12); break;
        case 'm': strField.Format("%02d", tmLocal.tm_mon + 1); break;
        case 'M': strField.Format("%02d", tmLocal.tm_min); break;
        case 'p': strField = tmLocal.tm_hour < 12 ? "AM" : "PM"; break;
        case 'S': strField.Format("%02d", tmLocal.tm_sec); break;
        case 'y': strField.Format("%02d", tmLocal.tm_year % 100); break;
        case 'Y': strField.Format("%d", tmLocal.tm_year + 1900); break;
        case '%': strField = "%"; break;
        // Unknown conversions are kept as written, so "%Q" stays "%Q".
        default:
            strField += '%';
            strField += *p;
            break;
        }
        strResult += strField;
    }
    return strResult;
}
