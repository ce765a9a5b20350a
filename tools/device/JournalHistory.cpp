#include "tools/device/JournalHistory.h"

#include <utility>
#include <vector>

namespace devsim
{
namespace
{

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kMinutesPerWeek = 7 * kMinutesPerDay;

struct PastEvent
{
    int minutesAgo;
    std::uint16_t code;
};

// Oldest first; every event lies within the week, so repeated weeks never interleave.
// The vehicle models have neither mains nor a battery test, nor the building's
// third trigger, verification, fire alarm and panic button inputs.
const std::vector<PastEvent> kVehicleWeek = {
    {6 * kMinutesPerDay + 600, 0x000A}, // powered up
    {6 * kMinutesPerDay + 590, 0x0000}, // unknown to the tool
    {6 * kMinutesPerDay + 580, 0x0001}, // armed
    {6 * kMinutesPerDay + 400, 0x0006}, // trigger P
    {6 * kMinutesPerDay + 395, 0x0003}, // disarmed
    {5 * kMinutesPerDay + 700, 0x0002}, // armed
    {5 * kMinutesPerDay + 520, 0x0007}, // trigger N
    {5 * kMinutesPerDay + 515, 0x0005}, // disarmed
    {5 * kMinutesPerDay + 300, 0x8006}, // sabotage
    {4 * kMinutesPerDay + 800, 0x8004}, // low fluid level
    {4 * kMinutesPerDay + 780, 0x8009}, // no fluid
    {4 * kMinutesPerDay + 600, 0x000B}, // powered from USB
    {4 * kMinutesPerDay + 590, 0x800A}, // service finished
    {4 * kMinutesPerDay + 580, 0x0013}, // unknown to the tool
    {3 * kMinutesPerDay + 900, 0x0004}, // armed
    {3 * kMinutesPerDay + 700, 0x0008}, // trigger N & P
    {3 * kMinutesPerDay + 690, 0x8003}, // pump error
    {3 * kMinutesPerDay + 680, 0x0003}, // disarmed
    {2 * kMinutesPerDay + 800, 0x8001}, // under voltage
    {2 * kMinutesPerDay + 500, 0x8005}, // unknown to the tool
    {2 * kMinutesPerDay + 300, 0x0001}, // armed
    {2 * kMinutesPerDay + 120, 0x8002}, // HEM error
    {2 * kMinutesPerDay + 100, 0x0005}, // disarmed
    {1 * kMinutesPerDay + 400, 0x0002}, // armed
    {1 * kMinutesPerDay + 60, 0x0009},  // triggered by user button
    {1 * kMinutesPerDay + 55, 0x0003},  // disarmed
    {180, 0x0004},                      // armed
    {35, 0x0003},                       // disarmed
};

const std::vector<PastEvent> kBuildingWeek = {
    {6 * kMinutesPerDay + 900, 0x000B}, // powered from USB while installed
    {6 * kMinutesPerDay + 700, 0x000A}, // powered up
    {6 * kMinutesPerDay + 690, 0x0000}, // unknown to the tool
    {6 * kMinutesPerDay + 600, 0x0001}, // armed
    {6 * kMinutesPerDay + 420, 0x000D}, // verification 1
    {6 * kMinutesPerDay + 419, 0x0006}, // trigger 1
    {6 * kMinutesPerDay + 418, 0x000E}, // verification 2
    {6 * kMinutesPerDay + 410, 0x0003}, // disarmed
    {5 * kMinutesPerDay + 800, 0x8007}, // mains failed
    {5 * kMinutesPerDay + 790, 0x8001}, // under voltage
    {5 * kMinutesPerDay + 500, 0x0002}, // armed
    {5 * kMinutesPerDay + 300, 0x0007}, // trigger 2
    {5 * kMinutesPerDay + 290, 0x0005}, // disarmed
    {4 * kMinutesPerDay + 700, 0x8008}, // bad battery
    {4 * kMinutesPerDay + 600, 0x0010}, // panic button armed
    {4 * kMinutesPerDay + 580, 0x0012}, // panic button used
    {4 * kMinutesPerDay + 570, 0x0011}, // panic button disarmed
    {4 * kMinutesPerDay + 200, 0x8006}, // sabotage
    {3 * kMinutesPerDay + 900, 0x0004}, // armed
    {3 * kMinutesPerDay + 800, 0x0008}, // triggers 1 & 2
    {3 * kMinutesPerDay + 790, 0x8003}, // pump error
    {3 * kMinutesPerDay + 780, 0x0003}, // disarmed
    {3 * kMinutesPerDay + 600, 0x8004}, // low fluid level
    {3 * kMinutesPerDay + 500, 0x8009}, // no fluid
    {3 * kMinutesPerDay + 400, 0x800A}, // service finished
    {3 * kMinutesPerDay + 390, 0x0013}, // unknown to the tool
    {2 * kMinutesPerDay + 700, 0x0009}, // triggered by user button
    {2 * kMinutesPerDay + 600, 0x000F}, // fire alarm
    {2 * kMinutesPerDay + 300, 0x8002}, // HEM error
    {2 * kMinutesPerDay + 200, 0x8005}, // unknown to the tool
    {1 * kMinutesPerDay + 400, 0x0002}, // armed
    {1 * kMinutesPerDay + 150, 0x000C}, // trigger 3
    {1 * kMinutesPerDay + 140, 0x0005}, // disarmed
    {300, 0x0001},                      // armed
    {90, 0x0003},                       // disarmed
};

} // namespace

DeviceJournal PastJournal(Model model, std::time_t deviceNow, std::optional<std::size_t> entries)
{
    const auto& week = IsBuildingModel(model) ? kBuildingWeek : kVehicleWeek;
    const std::size_t count = entries.value_or(week.size());

    std::vector<JournalEntry> newestFirst;
    newestFirst.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::size_t weeksBack = i / week.size();
        const PastEvent& event = week[week.size() - 1 - i % week.size()];
        const long long minutesAgo = event.minutesAgo + static_cast<long long>(weeksBack) * kMinutesPerWeek;
        newestFirst.push_back({deviceNow - static_cast<std::time_t>(minutesAgo * 60), event.code});
    }
    return DeviceJournal(std::move(newestFirst));
}

} // namespace devsim
