// CTime: local calendar time, the formatting the backup list shows, and dates it cannot hold.
#include <atltime.h>

#include <gtest/gtest.h>

#include <clocale>

namespace
{
TEST(CTimeTest, FormatsWithEnglishNamesWhateverTheLocale)
{
    CTime time(2024, 12, 5, 7, 9, 3);
    const struct
    {
        const char* pszFormat;
        const char* pszText;
    } cases[] = {
        {"Session from %d %b %Y, %H:%M", "Session from 05 Dec 2024, 07:09"},
        {"%A %a %B %m/%y %S", "Thursday Thu December 12/24 03"},
        {"%I %p, 100%%", "07 AM, 100%"},
        {"%q stays", "%q stays"},
        {"", ""},
    };
    // A locale whose month names differ must not change them.
    setlocale(LC_ALL, "German");
    for (const auto& c : cases)
        EXPECT_STREQ(c.pszText, time.Format(c.pszFormat)) << c.pszFormat;
    setlocale(LC_ALL, "C");
}

TEST(CTimeTest, SystemTimeRoundTripsInLocalTime)
{
    SYSTEMTIME st = {};
    st.wYear = 2023;
    st.wMonth = 6;
    st.wDay = 30;
    st.wHour = 23;
    st.wMinute = 59;
    st.wSecond = 58;
    st.wMilliseconds = 999;
    CTime time(st);
    SYSTEMTIME stBack = {};
    ASSERT_TRUE(time.GetAsSystemTime(stBack));
    EXPECT_EQ(2023, stBack.wYear);
    EXPECT_EQ(6, stBack.wMonth);
    EXPECT_EQ(30, stBack.wDay);
    EXPECT_EQ(5, stBack.wDayOfWeek); // a Friday
    EXPECT_EQ(23, stBack.wHour);
    EXPECT_EQ(59, stBack.wMinute);
    EXPECT_EQ(58, stBack.wSecond);
    EXPECT_EQ(0, stBack.wMilliseconds);
    EXPECT_EQ(2023, time.GetYear());
    EXPECT_EQ(6, time.GetDayOfWeek());
}

TEST(CTimeTest, DatesTheLibraryCannotHoldGiveTimeZeroWithoutThrowing)
{
    SYSTEMTIME st = {};
    // 1601 lies before 1970, the earliest date a time_t-based CTime holds, and the test expects
    // time zero and a non-empty Format instead of an exception.
    st.wYear = 1601;
    st.wMonth = 1;
    st.wDay = 1;
    CTime time(st);
    EXPECT_EQ(0, time.GetTime());
    EXPECT_FALSE(time.Format("%d %b %Y").IsEmpty());
}

TEST(CTimeTest, CurrentTimeIsNow)
{
    time_t tNow = ::time(NULL);
    CTime now = CTime::GetCurrentTime();
    EXPECT_LE(tNow, now.GetTime());
    // Allows up to two seconds between the two clock reads.
    EXPECT_LE(now.GetTime() - tNow, 2);
}
} // namespace
