#include "journal/JournalMoments.h"

#include <cwchar>

namespace
{
wxString Written(const wxString& pattern, const std::tm& local, const wxDateTime& when)
{
    wchar_t text[64];
    return std::wcsftime(text, 64, pattern.wc_str(), &local) ? wxString(text) : when.Format(pattern);
}
} // namespace

JournalMoments::JournalMoments(const JournalMomentFormat& format) : m_format(format)
{
}

JournalMoments::Moment JournalMoments::At(int year, int month, int day, int hour, int minute, int second)
{
    const long hourKey = ((static_cast<long>(year) * 16 + month) * 32 + day) * 32 + hour;
    const bool newHour = hourKey != m_hourKey;
    if (newHour)
    {
        m_hourStart = std::tm{};
        m_hourStart.tm_year = year - 1900;
        m_hourStart.tm_mon = month - 1;
        m_hourStart.tm_mday = day;
        m_hourStart.tm_hour = hour;
        m_hourStart.tm_isdst = -1; // as the time zone had it on that day
        // An hour the clocks skip comes back as the hour after it, as the
        // entry's own fields would.
        m_hourStartTime = std::mktime(&m_hourStart);
        m_hourKey = hourKey;
    }
    std::tm local = m_hourStart;
    local.tm_min = minute;
    local.tm_sec = second;
    Moment moment;
    moment.when.Set(m_hourStartTime + minute * 60 + second);
    if (newHour)
        m_date = Written(m_format.date, local, moment.when);
    moment.date = m_date;
    moment.time = Written(m_format.time, local, moment.when);
    return moment;
}
