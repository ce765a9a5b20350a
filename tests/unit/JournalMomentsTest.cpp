// The moments of a journal's entries, worked out an hour at a time, against
// the C library's own reading of each entry's fields: through the night the
// clocks go forward and the night they go back, in the order the device sends
// (newest first) and the other way round.
#include "journal/JournalMoments.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The C library's own environment, which its time zone is read from (on
// Windows the process's environment is another copy).
void SetZone(const char* zone)
{
#ifdef _WIN32
    _putenv_s("TZ", zone ? zone : "");
    _tzset();
#else
    if (zone)
        setenv("TZ", zone, 1);
    else
        unsetenv("TZ");
    tzset();
#endif
}

// Central European time with its summer time, written out so that no time
// zone database is needed.
class CentralEuropeanTime
{
public:
    CentralEuropeanTime()
    {
        if (const char* zone = std::getenv("TZ"))
            m_before = zone;
        SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
    }
    ~CentralEuropeanTime()
    {
        SetZone(m_before ? m_before->c_str() : nullptr);
    }

private:
    std::optional<std::string> m_before;
};

struct Fields
{
    int year, month, day, hour, minute, second;
};

JournalMoments::Moment ReadByTheCLibrary(const Fields& f, const JournalMomentFormat& format)
{
    std::tm local{};
    local.tm_year = f.year - 1900;
    local.tm_mon = f.month - 1;
    local.tm_mday = f.day;
    local.tm_hour = f.hour;
    local.tm_min = f.minute;
    local.tm_sec = f.second;
    local.tm_isdst = -1;
    JournalMoments::Moment moment;
    moment.when.Set(std::mktime(&local));
    wchar_t text[64];
    std::wcsftime(text, 64, format.date.wc_str(), &local);
    moment.date = text;
    std::wcsftime(text, 64, format.time.wc_str(), &local);
    moment.time = text;
    return moment;
}
} // namespace

TEST(JournalMoments, EachEntryReadsAsTheCLibraryReadsItsOwnFieldsAcrossTheClockChanges)
{
    const CentralEuropeanTime zone;
    std::vector<Fields> night;
    for (int day : {30, 31}) // the clocks go forward on 30 March 2025
        for (int hour = 0; hour < 5; ++hour)
            for (int minute = 0; minute < 60; minute += 7)
                night.push_back({2025, 3, day, hour, minute, minute % 60});
    std::vector<Fields> autumn; // and back on 26 October 2025, 03:00 to 02:00
    for (int hour = 0; hour < 5; ++hour)
        for (int minute = 0; minute < 60; minute += 7)
            autumn.push_back({2025, 10, 26, hour, minute, 59 - minute});

    const JournalMomentFormat english, german{"%d.%m.%Y", "%H:%M:%S"};
    for (const JournalMomentFormat& format : {english, german})
        for (bool newestFirst : {true, false})
            for (std::vector<Fields> entries : {night, autumn})
            {
                if (newestFirst)
                    std::reverse(entries.begin(), entries.end());
                JournalMoments moments(format);
                for (const Fields& f : entries)
                {
                    SCOPED_TRACE(wxString::Format("%d-%02d-%02d %02d:%02d:%02d, %s, %s", f.year, f.month,
                                                  f.day, f.hour, f.minute, f.second, format.date,
                                                  newestFirst ? "newest first" : "oldest first")
                                     .ToStdString());
                    const JournalMoments::Moment got = moments.At(f.year, f.month, f.day, f.hour, f.minute, f.second);
                    const JournalMoments::Moment expected = ReadByTheCLibrary(f, format);
                    EXPECT_EQ(got.date, expected.date);
                    EXPECT_EQ(got.time, expected.time);
                    // The hour from 02:00 that happens twice in the autumn may
                    // be read as either; every other moment exactly.
                    const bool twice = f.month == 10 && f.hour == 2;
                    const long long apart = (got.when - expected.when).GetSeconds().GetValue();
                    if (twice)
                        EXPECT_TRUE(apart == 0 || apart == 3600 || apart == -3600) << apart;
                    else
                        EXPECT_EQ(apart, 0);
                }
            }
}
