#pragma once

#include "device/StatusDecoding.h"
#include "link/bridge/DeviceType.h"

#include <optional>
#include <utility>
#include <vector>
#include <wx/datetime.h>
#include <wx/string.h>

// What one line from the device says, decoded once for everything that takes
// it: the window's pages, the record of the device's settings, the settings
// load and the command line. A value that does not read leaves `number` (or
// `clock`, or the battery record's fields) empty, and whoever takes the line
// then changes nothing. A value outside what the editors send (a delay of
// 65535, a battery hour of 255) is kept: the record saves what the device
// reports, and the Settings page shows only what its controls can hold.
struct DeviceLine
{
    int key = 0;   // the event id the link gave the line's key (ResponseId); 0 unknown
    wxString text; // the value as it came: the identification, the journal
    // The number the key carries, read as the key is reported (hexadecimal for
    // the faults and the sequence values, decimal for the rest) and as the key
    // means it:
    // - RI, RO, RE: the bits; RF: the level, -1 for no sensor; RC: the word;
    // - R0..R9: the time; RZ, RY: the delay; RM: the mode;
    // - RG: the threshold's low byte; RT: 1 enabled, 0 disabled;
    // - HS: the setpoint; RB of the PellomarixXL: its battery in millivolts.
    std::optional<long long> number;
    int sequenceIndex = -1;          // R0..R9 and S0..S9: 0..9
    std::optional<wxDateTime> clock; // RD
    // RB of the building model, each field as the device sent it.
    BatteryRecord battery;
};

// The line of this key (by its event id) and value from a device of this model.
DeviceLine DecodeDeviceLine(DeviceType model, int key, const wxString& value);

// A part of the tool that takes the lines of some keys.
class LineTaker
{
public:
    virtual ~LineTaker() = default;
    virtual void TakeLine(const DeviceLine& line) = 0;
};
