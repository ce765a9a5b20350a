#pragma once

#include "monitor/DeviceSettings.h"

#include <vector>

// One setting of a file beside the device's report of it.
struct SettingComparison
{
    SettingId setting;
    std::optional<long long> device; // nothing while the device has not reported it
    long long file;
    bool differs;
};

// Every setting of the file's model, in the file's order. A setting the device
// has not reported differs: loading sends it.
std::vector<SettingComparison> CompareSettings(const DeviceSettings& device,
                                               const DeviceSettings& file);

// The saves that write what differs, each once, in the order they go out:
// one at a time, since a request written while answers arrive costs the
// half-received line (the link empties its buffer on every write).
std::vector<RequestKind> SavesFor(const std::vector<SettingComparison>& comparison);
