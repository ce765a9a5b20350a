#pragma once

#include <cstddef>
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
// 8001..8004 and 8006..800A. The building model names its triggers 1, 2 and 3
// where the vehicle models say P and N.
enum : std::uint16_t
{
    kEventArmed = 0x0001,
    kEventDisarmed = 0x0003,
    kEventTriggerP = 0x0006,
    kEventTriggerN = 0x0007,
    kEventTriggerNAndP = 0x0008,
    kEventPoweredUp = 0x000A,
    kEventTrigger3 = 0x000C,
    kEventVerification1 = 0x000D,
    kEventFireAlarm = 0x000F,
    kEventLowFluid = 0x8004,
    kEventMainsFailed = 0x8007,
    kEventServiceFinished = 0x800A
};

// Operating events (codes below 8000) are temporary: the "clear temporary
// entries" request removes them. Warnings and errors stay until the whole
// journal is cleared.
bool IsTemporaryEvent(std::uint16_t code);

// The device's event journal, newest entry first. A real journal is a ring in
// the device's memory: once full, each new entry pushes the oldest out.
class DeviceJournal
{
public:
    static constexpr std::size_t kDefaultCapacity = 128;

    // A journal holding these entries (newest first); a longer past than the
    // default ring holds makes the ring that much larger, so none is lost.
    explicit DeviceJournal(std::vector<JournalEntry> newestFirst = {});

    void Record(std::time_t when, std::uint16_t code);
    void ClearTemporary();
    void Clear();

    const std::vector<JournalEntry>& Entries() const { return m_entries; }
    std::size_t Capacity() const { return m_capacity; }
    // The journal report's value: one token per entry, separated by blanks.
    std::string Tokens() const;

private:
    std::vector<JournalEntry> m_entries;
    std::size_t m_capacity;
};

// The device's 32-bit time stamp of a moment's local time: bits 26..31 year-2000,
// 22..25 month, 17..21 day, 12..16 hour, 6..11 minute, 0..5 second.
std::uint32_t PackTimeStamp(std::time_t when);

// "00", eight hex digits of the time stamp, four hex digits of the event code.
std::string JournalToken(const JournalEntry& entry);

} // namespace devsim
