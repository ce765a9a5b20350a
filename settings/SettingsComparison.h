#pragma once

#include "device/DeviceSettings.h"
#include "link/ConfigWord.h"

#include <vector>
#include <wx/string.h>

// One setting of a file beside the device's report of it.
struct SettingComparison
{
    SettingId setting;
    std::optional<long long> device; // nothing while the device has not reported it
    long long file;
    bool differs;
};

// Whether the device's report of a setting shows the value given: the
// configuration word by the settings the device reports of it.
bool ReportedAs(DeviceType model, SettingId setting, std::optional<long long> reported, long long value);

// The configuration word's settings that the model takes but never reports
// (the PellomarixXL's second sabotage switch): no report can show them.
std::vector<ConfSetting> UnreportedSettings(DeviceType model);

// Every setting of the file's model, in the file's order. A setting the device
// has not reported differs: loading sends it.
std::vector<SettingComparison> CompareSettings(const DeviceSettings& device,
                                               const DeviceSettings& file);

// The saves that write what differs, each once, in the order they go out:
// one at a time, since a request written while answers arrive costs the
// half-received line (the link empties its buffer on every write).
std::vector<RequestKind> SavesFor(const std::vector<SettingComparison>& comparison);

// One line of a comparison as the technician reads it: the setting by its
// caption on the page, each value as the page shows it.
struct ComparisonLine
{
    wxString setting;
    wxString device;
    wxString file;
    bool differs;
};

// The rows in words, translated. The configuration word is given by its
// options, only those that differ (an option the device does not report
// among them when the file has it on); when none differs, as one line.
// Inputs of the building model are named as the file's operating mode names them.
std::vector<ComparisonLine> ComparisonLines(DeviceType model, const std::vector<SettingComparison>& rows);
