#pragma once

#include "link/bridge/DeviceType.h"

#include <optional>
#include <wx/datetime.h>
#include <wx/string.h>

// Turns the values of the device's status lines into numbers, texts and
// dates. Nothing here touches a window; a value that does not convert gives
// an empty result so that the caller can leave its display unchanged.

// The toolkit's whole-text conversions into a signed 64-bit value.
std::optional<long long> ParseDecimal(const wxString& text);
std::optional<long long> ParseHex(const wxString& text);

// The fault text for a fault word: "no actual error detected" for 0, then the
// text of each bit the model names, in ascending bit order. Translated.
wxString FaultText(DeviceType model, long long bits);

// Which firmware the identification text names, for the models whose view
// depends on it. Unknown when the text has no "v." version token, and for the
// models without such a rule: the window then changes nothing.
enum class FirmwareGeneration
{
    Unknown,
    Early,
    Current
};
FirmwareGeneration ClassifyFirmware(DeviceType model, const wxString& identification);

// The firmware version the identification names: the token after "v.", as
// "2.3" in "Stornavelquin v. 2.3". Empty when it names none.
wxString FirmwareVersionIn(const wxString& identification);

// The building model's battery record, a row of fixed-width hexadecimal
// fields. A field the record does not hold completely, or that holds anything
// but hexadecimal digits (a sign, a blank), stays empty.
struct BatteryRecord
{
    std::optional<long long> voltage;  // millivolts
    std::optional<long long> current;  // milliamperes
    std::optional<long long> result;   // 1 okay, 2 not okay, anything else unknown
    std::optional<long long> interval; // 0 disabled, 1 monthly, 2 weekly, 3 daily, 4 when set
    std::optional<long long> hour;     // 0..23
    std::optional<long long> weekday;  // 0 Sunday .. 6 Saturday
    std::optional<long long> day;      // day of the month minus 1
};
BatteryRecord ParseBatteryRecord(const wxString& value);

// "13.800 V, 0.250 A, status: okay"; empty unless voltage, current and result
// all converted.
wxString BatteryStatusText(const BatteryRecord& record);

// A millivolt value as volts with three decimals, "13.800 V"; a negative one
// has its minus in front, "-0.500 V".
wxString MillivoltsText(long long millivolts);

// The device clock DDMMYYhhmmss (year 2000 + YY) as local time. Empty when the
// value is shorter than twelve characters, the first twelve are not all
// digits, or they name a date or time that does not exist.
std::optional<wxDateTime> ParseDeviceClock(const wxString& value);
