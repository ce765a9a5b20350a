#pragma once

#include "tools/device/DeviceState.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace devsim
{

// The keys of one full round of the device's own reporting, in sending order:
// the live lines first, then the stored settings.
std::vector<std::string> ReportKeys(Model model);

// The report line (key and value, no line end) for a status or settings key,
// in the model's own format; nothing for a key the model does not report.
std::optional<std::string> ReportLine(const DeviceState& state, const std::string& key,
                                      std::time_t pcNow);

// The building model's battery record: voltage mV (8 hex digits), current mA
// (8), test result (1), test interval (1), hour (2), weekday (2), day index (2).
std::string BatteryRecord(const Battery& battery);

} // namespace devsim
