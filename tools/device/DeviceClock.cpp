#include "tools/device/DeviceClock.h"

#include <cctype>
#include <cstdio>

namespace devsim
{
namespace
{

bool AllDigits(const std::string& text)
{
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

int TwoDigits(const std::string& text, std::size_t at)
{
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

} // namespace

std::tm LocalFields(std::time_t moment)
{
    std::tm fields{};
    localtime_r(&moment, &fields);
    return fields;
}

std::string DeviceClock::Report(std::time_t pcNow) const
{
    const std::tm t = LocalFields(Now(pcNow));
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", t.tm_mday, t.tm_mon + 1,
                  t.tm_year % 100, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

bool DeviceClock::Set(const std::string& digits, bool withWeekday, std::time_t pcNow)
{
    const std::size_t expected = withWeekday ? 14 : 12;
    if (digits.size() != expected || !AllDigits(digits))
        return false;
    if (withWeekday && TwoDigits(digits, 12) > 6)
        return false;

    std::tm wanted{};
    wanted.tm_mday = TwoDigits(digits, 0);
    wanted.tm_mon = TwoDigits(digits, 2) - 1;
    wanted.tm_year = 100 + TwoDigits(digits, 4);
    wanted.tm_hour = TwoDigits(digits, 6);
    wanted.tm_min = TwoDigits(digits, 8);
    wanted.tm_sec = TwoDigits(digits, 10);
    wanted.tm_isdst = -1;
    if (wanted.tm_mon < 0 || wanted.tm_mon > 11 || wanted.tm_mday < 1 || wanted.tm_hour > 23 ||
        wanted.tm_min > 59 || wanted.tm_sec > 59)
        return false;

    std::tm normalised = wanted;
    const std::time_t moment = std::mktime(&normalised);
    // mktime rolls 31 April over into May; the device rejects such a date.
    if (moment == static_cast<std::time_t>(-1) || normalised.tm_mday != wanted.tm_mday)
        return false;

    m_offsetSeconds = static_cast<long long>(moment) - static_cast<long long>(pcNow);
    return true;
}

} // namespace devsim
