#pragma once

#include <ctime>
#include <string>

namespace devsim
{

// The device's real-time clock. It ticks with the PC's clock and starts at the
// PC's local time; setting it only shifts it by a fixed offset. Every call takes
// the PC's current time so that callers (and tests) decide what "now" is.
class DeviceClock
{
public:
    std::time_t Now(std::time_t pcNow) const { return pcNow + m_offsetSeconds; }

    // The clock report: DDMMYYhhmmss in local time.
    std::string Report(std::time_t pcNow) const;

    // Sets the clock from DDMMYYhhmmss, followed by a two-digit weekday 00..06
    // when withWeekday is true (the building model's form; the weekday is checked
    // but the clock derives its own from the date). False, and the clock
    // unchanged, for any other text or a date that does not exist.
    bool Set(const std::string& digits, bool withWeekday, std::time_t pcNow);

private:
    long long m_offsetSeconds = 0;
};

// Local calendar fields of a moment, as the device stores them.
std::tm LocalFields(std::time_t moment);

} // namespace devsim
