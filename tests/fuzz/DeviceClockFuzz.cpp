// The device clock, DDMMYYhhmmss, against the simulator's own reading of the
// same digits: both accept exactly the dates that exist. An accepted clock
// goes back out as the set-clock request, which the simulator takes and
// reports as the same twelve digits.
//
// Input: a model byte, then the clock line's value.
#include "device/StatusDecoding.h"
#include "link/RequestText.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tools/device/DeviceClock.h"

#include <cstdlib>
#include <ctime>
#include <wx/utils.h>

namespace
{
const DeviceType kModels[] = {DeviceTypes::DevicePellomarix, DeviceTypes::DevicePellomarixXL,
                              DeviceTypes::DeviceStornavelquin};
// Any fixed moment: the simulator's clock only keeps an offset to it.
constexpr std::time_t kPcNow = 1767225600; // 2026-01-01

void UseOneTimeZone()
{
    // Local time without a daylight-saving gap: a reported 02:30 on the
    // spring night would otherwise stand for 03:30, in both programs alike.
    static const bool set = [] {
        wxSetEnv("TZ", "UTC");
        tzset();
        return true;
    }();
    (void)set;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartToolkitOnce();
    UseOneTimeZone();
    FuzzInput input(data, size);
    const DeviceType model = kModels[input.Byte() % std::size(kModels)];
    const std::string bytes = input.Rest();
    const wxString value = ReceivedText(bytes);

    const std::optional<wxDateTime> clock = ParseDeviceClock(value);
    devsim::DeviceClock simulator;
    const std::string digits = bytes.substr(0, 12);
    FUZZ_CHECK(clock.has_value() == simulator.Set(digits, false, kPcNow));
    if (!clock)
        return 0;

    FUZZ_CHECK(clock->IsValid());
    const wxString request = RequestText::DateTime(model, *clock);
    FUZZ_CHECK(request.StartsWith("SD" + wxString(digits)));
    const bool withWeekday = model == DeviceTypes::DeviceStornavelquin;
    FUZZ_CHECK(request.length() == (withWeekday ? 16u : 14u));
    FUZZ_CHECK(simulator.Set(request.Mid(2).ToStdString(), withWeekday, kPcNow));
    FUZZ_CHECK(simulator.Report(kPcNow) == digits);
    return 0;
}
