#pragma once

#include "tools/device/DeviceJournal.h"
#include "tools/device/DeviceModel.h"

#include <cstddef>
#include <ctime>
#include <optional>

namespace devsim
{

// A device's journal as found in the field: the model's usual week of events,
// repeated further back a week at a time for as many entries as asked for. A
// week holds every event the model can write and a few codes the tool does not
// know, as real journals do; the newest entry lies shortly before deviceNow.
// Without a count the journal holds one week.
DeviceJournal PastJournal(Model model, std::time_t deviceNow,
                          std::optional<std::size_t> entries = std::nullopt);

} // namespace devsim
