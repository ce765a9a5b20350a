#pragma once

#include <ctime>

// 15 March 2024, 12:00:00 local time: simulator tests use it as the PC's clock,
// so clock and journal results are exact.
inline std::time_t FixedPcNow()
{
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 15;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}
