// One journal token. Any text: the entry always holds a date that exists and
// a known type. A token as the device simulator writes it for a moment of
// 2000..2063: the entry holds that moment exactly, without error.
//
// Input: a model byte, a byte choosing which, then the token's text or the
// simulator entry's moment (four bytes) and event code (two bytes).
#include "journal/JournalData.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/JournalMoments.h"
#include "tools/device/DeviceJournal.h"

namespace
{
const DeviceType kModels[] = {DeviceTypes::DevicePellomarix, DeviceTypes::DevicePellomarixXL,
                              DeviceTypes::DeviceStornavelquin};
constexpr std::time_t kFirstMoment = 946684800;  // 2000-01-01 00:00:00
constexpr std::time_t kLastMoment = 2966371199;  // 2063-12-31 23:59:59

void CheckEntry(const JournalData& entry)
{
    const wxDateTime& when = entry.GetEventDateTime();
    FUZZ_CHECK(when.IsValid());
    FUZZ_CHECK(entry.GetTypeValue() >= JournalInfo && entry.GetTypeValue() <= JournalError);
    FUZZ_CHECK(!entry.GetEventDate().empty() && !entry.GetEventTime().empty());
    if (entry.IsValid())
        FUZZ_CHECK(!entry.GetDescription().empty());
}

unsigned Bytes(FuzzInput& input, int count)
{
    unsigned value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | input.Byte();
    return value;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartToolkitOnce();
    UseJournalTimeZone();
    FuzzInput input(data, size);
    const DeviceType model = kModels[input.Byte() % std::size(kModels)];
    const wxDateTime today(29, wxDateTime::Feb, 2024);

    if (input.Byte() % 2 == 0)
    {
        const JournalData entry(model, ReceivedText(input.Rest()), today);
        CheckEntry(entry);
        return 0;
    }

    const std::time_t when =
        kFirstMoment + static_cast<std::time_t>(Bytes(input, 4) % (kLastMoment - kFirstMoment + 1));
    const devsim::JournalEntry written{when, static_cast<std::uint16_t>(Bytes(input, 2))};
    const JournalData entry(model, devsim::JournalToken(written), today);
    CheckEntry(entry);
    FUZZ_CHECK(!entry.IsKnownEvent() || !entry.HasError());
    FUZZ_CHECK(SecondsOf(entry.GetEventDateTime()) == when);
    return 0;
}
