#include "tools/DeviceJournal.h"

#include "tools/DeviceClock.h"

#include <algorithm>
#include <cstdio>

namespace devsim
{
namespace
{

// A real journal is a ring in the device's memory; old entries fall out.
constexpr std::size_t kJournalCapacity = 128;

struct PastEvent
{
    int minutesAgo;
    std::uint16_t code;
};

// Oldest first, so that recording them in order leaves the newest in front.
const std::vector<PastEvent> kVehicleHistory = {
    {4 * 1440 + 300, 0x000A}, // powered up
    {4 * 1440 + 290, 0x0001}, // armed
    {4 * 1440 + 120, 0x0006}, // trigger P
    {4 * 1440 + 115, 0x0003}, // disarmed
    {3 * 1440 + 600, 0x8004}, // low fluid level
    {3 * 1440 + 400, 0x800A}, // service finished
    {2 * 1440 + 700, 0x0002}, // armed
    {2 * 1440 + 650, 0x0008}, // trigger N & P
    {2 * 1440 + 640, 0x0005}, // disarmed
    {1 * 1440 + 900, 0x8001}, // under voltage
    {1 * 1440 + 300, 0x000B}, // powered from USB
    {1 * 1440 + 120, 0x0004}, // armed
    {1 * 1440 + 60, 0x0009},  // triggered by user button
    {1 * 1440 + 55, 0x0003},  // disarmed
    {180, 0x0001},            // armed
    {35, 0x0003},             // disarmed
};

const std::vector<PastEvent> kBuildingHistory = {
    {5 * 1440 + 500, 0x000A}, // powered up
    {5 * 1440 + 480, 0x0001}, // armed
    {5 * 1440 + 200, 0x000D}, // verification 1
    {5 * 1440 + 199, 0x0006}, // trigger 1
    {5 * 1440 + 100, 0x0003}, // disarmed
    {4 * 1440 + 800, 0x8007}, // mains failed
    {4 * 1440 + 20, 0x8008},  // bad battery
    {3 * 1440 + 600, 0x800A}, // service finished
    {2 * 1440 + 900, 0x0010}, // panic button armed
    {2 * 1440 + 880, 0x0012}, // panic button used
    {2 * 1440 + 870, 0x0011}, // panic button disarmed
    {1 * 1440 + 400, 0x000F}, // fire alarm
    {1 * 1440 + 300, 0x8009}, // no fluid
    {1 * 1440 + 200, 0x0002}, // armed
    {1 * 1440 + 150, 0x000C}, // trigger 3
    {90, 0x0003},             // disarmed
};

} // namespace

bool IsTemporaryEvent(std::uint16_t code)
{
    return code < 0x8000;
}

DeviceJournal DeviceJournal::History(Model model, std::time_t deviceNow)
{
    const auto& past = IsBuildingModel(model) ? kBuildingHistory : kVehicleHistory;
    DeviceJournal journal;
    for (const PastEvent& event : past)
        journal.Record(deviceNow - event.minutesAgo * 60, event.code);
    return journal;
}

void DeviceJournal::Record(std::time_t when, std::uint16_t code)
{
    m_entries.insert(m_entries.begin(), JournalEntry{when, code});
    if (m_entries.size() > kJournalCapacity)
        m_entries.pop_back();
}

void DeviceJournal::ClearTemporary()
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const JournalEntry& e) { return IsTemporaryEvent(e.code); }),
                    m_entries.end());
}

void DeviceJournal::Clear()
{
    m_entries.clear();
}

std::string DeviceJournal::Tokens() const
{
    std::string text;
    for (const JournalEntry& entry : m_entries)
    {
        if (!text.empty())
            text += ' ';
        text += JournalToken(entry);
    }
    return text;
}

std::uint32_t PackTimeStamp(std::time_t when)
{
    const std::tm t = LocalFields(when);
    const std::uint32_t year = static_cast<std::uint32_t>(std::clamp(t.tm_year - 100, 0, 63));
    return year << 26 | static_cast<std::uint32_t>(t.tm_mon + 1) << 22 |
           static_cast<std::uint32_t>(t.tm_mday) << 17 | static_cast<std::uint32_t>(t.tm_hour) << 12 |
           static_cast<std::uint32_t>(t.tm_min) << 6 | static_cast<std::uint32_t>(std::min(t.tm_sec, 59));
}

std::string JournalToken(const JournalEntry& entry)
{
    char token[16];
    std::snprintf(token, sizeof token, "00%08X%04X", static_cast<unsigned>(PackTimeStamp(entry.when)),
                  static_cast<unsigned>(entry.code));
    return token;
}

} // namespace devsim
