// The building model's battery record. Any text: the fields it holds whole
// and in hexadecimal digits alone come out, never negative; the others stay
// empty. A record as the device simulator writes it: every field comes back
// as written, and its schedule, shown in the lists and sent back, reaches the
// device as it was.
//
// Input: a byte choosing which, then the record's text or the field values.
#include "device/StatusDecoding.h"
#include "settings/BatterySchedule.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tools/device/RequestHandler.h"
#include "tools/device/StatusReport.h"

#include <cctype>
#include <vector>

namespace
{
// Field start and width, in the order of BatteryRecord's members.
struct Field
{
    std::size_t first;
    std::size_t width;
    std::optional<long long> BatteryRecord::*member;
};
const Field kFields[] = {
    {0, 8, &BatteryRecord::voltage}, {8, 8, &BatteryRecord::current}, {16, 1, &BatteryRecord::result},
    {17, 1, &BatteryRecord::interval}, {18, 2, &BatteryRecord::hour}, {20, 2, &BatteryRecord::weekday},
    {22, 2, &BatteryRecord::day},
};

void CheckAnyText(const wxString& value)
{
    const BatteryRecord record = ParseBatteryRecord(value);
    for (const Field& field : kFields)
    {
        const std::optional<long long>& parsed = record.*field.member;
        const wxString text = value.Mid(field.first, field.width);
        bool hexDigits = text.length() == field.width;
        for (const wxUniChar c : text)
            hexDigits = hexDigits && c < 128 && std::isxdigit(static_cast<int>(c.GetValue()));
        FUZZ_CHECK(parsed.has_value() == hexDigits);
        if (parsed)
            FUZZ_CHECK(*parsed >= 0 && parsed == ParseHex(text));
    }
    const wxString text = BatteryStatusText(record);
    FUZZ_CHECK(text.empty() == !(record.voltage && record.current && record.result));
    if (record.interval)
        LookOfSchedule(*record.interval);
}

std::uint32_t Word(FuzzInput& input)
{
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word = word << 8 | input.Byte();
    return word;
}

void CheckSimulatorRecord(FuzzInput& input)
{
    devsim::Battery battery;
    battery.millivolts = Word(input);
    battery.milliamps = Word(input);
    battery.testResult = static_cast<std::uint8_t>(input.Byte() % 2 + 1);
    battery.interval = static_cast<std::uint8_t>(input.Byte() % 5);
    battery.hour = static_cast<std::uint8_t>(input.Byte() % 24);
    battery.weekday = static_cast<std::uint8_t>(input.Byte() % 7);
    battery.day = static_cast<std::uint8_t>(input.Byte() % 31);

    const wxString written = devsim::BatteryRecord(battery);
    const BatteryRecord record = ParseBatteryRecord(written);
    FUZZ_CHECK(record.voltage == std::optional<long long>(battery.millivolts));
    FUZZ_CHECK(record.current == std::optional<long long>(battery.milliamps));
    FUZZ_CHECK(record.result == std::optional<long long>(battery.testResult));
    FUZZ_CHECK(record.interval == std::optional<long long>(battery.interval));
    FUZZ_CHECK(record.hour == std::optional<long long>(battery.hour));
    FUZZ_CHECK(record.weekday == std::optional<long long>(battery.weekday));
    FUZZ_CHECK(record.day == std::optional<long long>(battery.day));
    FUZZ_CHECK(LookOfSchedule(*record.interval).has_value());
    FUZZ_CHECK(BatteryStatusText(record).StartsWith(MillivoltsText(battery.millivolts).BeforeLast(' ')));

    // Shown in the lists as the window shows it and sent back unchanged, the
    // schedule reaches the device as it was.
    const int weekdayCodes[7] = {1, 2, 3, 4, 5, 6, 0}; // the list starts with Monday
    const ScheduleBytes bytes =
        ScheduleFromLists(static_cast<int>(*record.hour), static_cast<int>((*record.weekday + 6) % 7),
                          static_cast<int>(*record.day), weekdayCodes);
    const wxString request = RequestText::BatteryInterval(
        static_cast<BatteryInterval>(*record.interval), bytes.hour, bytes.weekday, bytes.day);
    devsim::DeviceState device;
    device.model = devsim::Model::Stornavelquin;
    const std::vector<std::string> answers =
        devsim::RequestHandler(device).Handle(request.ToStdString(), 0);
    FUZZ_CHECK(answers == std::vector<std::string>{"SB"});
    device.battery.millivolts = battery.millivolts;
    device.battery.milliamps = battery.milliamps;
    device.battery.testResult = battery.testResult;
    FUZZ_CHECK(wxString(devsim::BatteryRecord(device.battery)) == written);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartToolkitOnce();
    FuzzInput input(data, size);
    if (input.Byte() % 2 == 0)
        CheckAnyText(ReceivedText(input.Rest()));
    else
        CheckSimulatorRecord(input);
    return 0;
}
