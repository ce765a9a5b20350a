#pragma once

#include "link/bridge/DeviceType.h"
#include "link/ConfigWord.h"

#include <optional>
#include <wx/datetime.h>
#include <wx/string.h>

// The kinds of battery-test schedule, with the numbers the device expects.
enum BatteryInterval
{
    BatteryIntervalDisabled = 0,
    BatteryIntervalMonthly = 1,
    BatteryIntervalWeekly = 2,
    BatteryIntervalDaily = 3,
    BatteryIntervalWhenArmed = 4,
    BatteryIntervalTestNow = 5
};

// The texts of the requests that carry arguments, without the closing CR.
// The argument types are those of the link's request members, so that the
// numbers wrap and sign-extend on the wire exactly as the device expects.
namespace RequestText
{
wxString EnableTB(bool on);
wxString Squawking(bool on);
// Output 1..4 as a one-bit mask, 0 for "all test outputs off"; nothing for 5 and up.
std::optional<wxString> Output(unsigned char output);
wxString Mode(char mode);
wxString Delay(short delay);
wxString FogDelay(short delay);
wxString Sequence(int index, long value);
wxString FluidThreshold(unsigned char threshold);
wxString HemSetpoint(long setpoint);
wxString BatteryInterval(::BatteryInterval kind, unsigned char hour, unsigned char weekday,
                         unsigned char day);
// Local time of the PC; the building model also wants the weekday (Sunday 0).
wxString DateTime(DeviceType model, const wxDateTime& when);
wxString Configuration(DeviceType model, const ConfFlags& flags);
// The same for a word already encoded.
wxString Configuration(long word);
} // namespace RequestText
