#pragma once

#include "tools/DeviceModel.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace devsim
{

struct JournalEntry
{
    std::time_t when; // device time
    std::uint16_t code;
};

// Event codes the device writes; the full set the tool knows is 0001..0012,
// 8001..8004 and 8006..800A.
enum : std::uint16_t
{
    kEventPoweredUp = 0x000A,
    kEventServiceFinished = 0x800A
};

// Operating events (codes below 8000) are temporary: the "clear temporary
// entries" request removes them. Warnings and errors stay until the whole
// journal is cleared.
bool IsTemporaryEvent(std::uint16_t code);

// The device's event journal, newest entry first.
class DeviceJournal
{
public:
    // A plausible past of a few days for the model, ending shortly before deviceNow.
    static DeviceJournal History(Model model, std::time_t deviceNow);

    void Record(std::time_t when, std::uint16_t code);
    void ClearTemporary();
    void Clear();

    const std::vector<JournalEntry>& Entries() const { return m_entries; }
    // The journal report's value: one token per entry, separated by blanks.
    std::string Tokens() const;

private:
    std::vector<JournalEntry> m_entries;
};

// The device's 32-bit time stamp of a moment's local time: bits 26..31 year-2000,
// 22..25 month, 17..21 day, 12..16 hour, 6..11 minute, 0..5 second.
std::uint32_t PackTimeStamp(std::time_t when);

// "00", eight hex digits of the time stamp, four hex digits of the event code.
std::string JournalToken(const JournalEntry& entry);

} // namespace devsim
