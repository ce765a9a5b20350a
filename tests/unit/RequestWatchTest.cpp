#include "link/ResponseKeys.h"
#include "monitor/RequestWatch.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// One event fed to the watch: a request written, an answer line (by its key),
// or time passing; and the status line's text expected after it.
struct WatchEvent
{
    enum What
    {
        Write,
        Answer,
        Wait
    } what;
    const char* text; // the request, the answer's key, or nothing
    int milliseconds; // for Wait
    const char* shown;
};

struct WatchCase
{
    const char* name;
    std::vector<WatchEvent> events;
};

void PrintTo(const WatchCase& c, std::ostream* out)
{
    *out << c.name;
}

int IdOfKey(const wxString& key)
{
    size_t count = 0;
    const ResponseKey* keys = ResponseKeys(count);
    for (size_t i = 0; i < count; ++i)
        if (key == keys[i].key)
            return keys[i].id;
    return 0;
}

WatchEvent Write(const char* request, const char* shown) { return {WatchEvent::Write, request, 0, shown}; }
WatchEvent Answer(const char* key, const char* shown) { return {WatchEvent::Answer, key, 0, shown}; }
WatchEvent Wait(int ms, const char* shown) { return {WatchEvent::Wait, "", ms, shown}; }

const char kNotConfirmedSequence[] =
    "The device has not confirmed the sequence. Save again, or cancel to restore the values.";

class RequestWatchTable : public ::testing::TestWithParam<WatchCase>
{
};

TEST_P(RequestWatchTable, ShowsWhatWasSentAndWhatTheDeviceAnswered)
{
    RequestWatch watch;
    RequestWatch::Clock::time_point now{};
    int step = 0;
    for (const WatchEvent& event : GetParam().events)
    {
        switch (event.what)
        {
        case WatchEvent::Write: watch.OnWritten(event.text, now); break;
        case WatchEvent::Answer: watch.OnAnswer(IdOfKey(event.text)); break;
        case WatchEvent::Wait:
            now += std::chrono::milliseconds(event.milliseconds);
            watch.OnTick(now);
            break;
        }
        const std::optional<RequestProgress> latest = watch.Latest();
        EXPECT_EQ(latest ? ProgressText(*latest) : wxString(), wxString(event.shown))
            << "after event " << step;
        ++step;
    }
}

std::vector<WatchEvent> SequenceChain()
{
    std::vector<WatchEvent> events;
    static const char* const sending[] = {
        "Saving the sequence: 1 of 9 values", "Saving the sequence: 2 of 9 values",
        "Saving the sequence: 3 of 9 values", "Saving the sequence: 4 of 9 values",
        "Saving the sequence: 5 of 9 values", "Saving the sequence: 6 of 9 values",
        "Saving the sequence: 7 of 9 values", "Saving the sequence: 8 of 9 values",
        "Saving the sequence: 9 of 9 values"};
    static const char* const requests[] = {"S00010", "S10020", "S20030", "S30040", "S40050",
                                           "S50060", "S60070", "S70080", "S80090"};
    static const char* const answers[] = {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"};
    for (int i = 0; i < 9; ++i)
    {
        events.push_back(Write(requests[i], sending[i]));
        events.push_back(Answer(answers[i], i < 8 ? sending[i] : "Sequence saved: the device confirmed all 9 values"));
    }
    return events;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequestWatchTable,
    ::testing::Values(
        WatchCase{"a sequence chain that completes", SequenceChain()},
        WatchCase{"a sequence chain that stalls after the fourth value",
                  {Write("S00010", "Saving the sequence: 1 of 9 values"),
                   Answer("S0", "Saving the sequence: 1 of 9 values"),
                   Write("S10020", "Saving the sequence: 2 of 9 values"),
                   Answer("S1", "Saving the sequence: 2 of 9 values"),
                   Write("S20030", "Saving the sequence: 3 of 9 values"),
                   Answer("S2", "Saving the sequence: 3 of 9 values"),
                   Write("S30040", "Saving the sequence: 4 of 9 values"),
                   Wait(2999, "Saving the sequence: 4 of 9 values"),
                   Wait(1, kNotConfirmedSequence)}},
        WatchCase{"a late answer still confirms",
                  {Write("SG40", "Saving the fluid threshold"),
                   Wait(3000, "The device has not confirmed the fluid threshold. Save again, or "
                              "cancel to restore the value."),
                   Answer("SG", "Fluid threshold saved: the device confirmed it")}},
        WatchCase{"an answer to an earlier value does not move the chain",
                  {Write("S00010", "Saving the sequence: 1 of 9 values"),
                   Answer("S0", "Saving the sequence: 1 of 9 values"),
                   Write("S10020", "Saving the sequence: 2 of 9 values"),
                   Answer("S0", "Saving the sequence: 2 of 9 values"),
                   Wait(3000, kNotConfirmedSequence)}},
        WatchCase{"both delays",
                  {Write("SZ30", "Saving the delays: 1 of 2 values"),
                   Answer("SZ", "Saving the delays: 1 of 2 values"),
                   Write("SY2", "Saving the delays: 2 of 2 values"),
                   Answer("SY", "Delays saved: the device confirmed both values")}},
        WatchCase{"a click during a chain: both end where the technician sees them",
                  {Write("SZ30", "Saving the delays: 1 of 2 values"),
                   Write("SC524", "Sending the configuration word"),
                   Answer("SC", "Configuration word saved: the device confirmed it"),
                   Wait(3000, "The device has not confirmed the delays. Save again, or cancel to "
                              "restore the values.")}},
        WatchCase{"the battery answer confirms the test that was started",
                  {Write("SB02070100", "Sending the battery test schedule"),
                   Answer("SB", "Battery test schedule saved: the device confirmed it"),
                   Write("SB05070100", "Starting the battery test"),
                   Answer("SB", "Battery test: the device confirmed the start")}},
        WatchCase{"requests that only ask are not followed",
                  {Write("SQ1", ""), Write("ID", ""), Write("HS", ""), Answer("HS", ""),
                   Write("RI", "")}},
        WatchCase{"every other write and its answer",
                  {Write("SM02", "Sending the operating mode"),
                   Answer("SM", "Operating mode saved: the device confirmed it"),
                   Write("SO4", "Sending the output test"),
                   Answer("SO", "Output test: the device confirmed it"),
                   Write("ST1", "Sending the test button setting"),
                   Answer("ST", "Test button setting saved: the device confirmed it"),
                   Write("SD050324140709", "Setting the device clock"),
                   Answer("SD", "Device clock set: the device confirmed it"),
                   Write("HS-5", "Sending the HEM setpoint"),
                   Answer("HS", "HEM setpoint saved: the device confirmed it")}}),
    CaseName());

TEST(RequestWatch, ForgetsEverythingWhenTheDeviceGoes)
{
    RequestWatch watch;
    watch.OnWritten("SZ30", {});
    watch.Forget();
    EXPECT_FALSE(watch.Latest());
    EXPECT_FALSE(watch.OnTick(RequestWatch::Clock::time_point{} + 10s));
}
} // namespace
