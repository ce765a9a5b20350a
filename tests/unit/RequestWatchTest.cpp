/*
 * Replays scripted events against a RequestWatch and checks the status text after each of them. A
 * case lists writes, answers and waits; the table test passes them to OnWritten, OnAnswer and
 * OnTick, then turns what Latest returns into text with ProgressText. Time is a value the test
 * moves itself, so time limits are checked to the millisecond without sleeping.
 */
#include "device/RequestWatch.h"
#include "link/ResponseKeys.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// One event fed to the watch: a request written (as the link reports it), an
// answer line (by its key), or time passing; and the status line's text
// expected after it.
struct WatchEvent
{
    // Decides which of the members below are used; the helper functions fill the others with an
    // empty request, an empty key, no value or 0 ms.
    enum What
    {
        Write,
        Answer,
        Wait
    } what;
    WrittenRequest request;         // for Write
    const char* key;                // for Answer
    std::optional<long long> value; // for Answer: the number the line carries
    int milliseconds;               // for Wait
    // The whole text, compared after the event. An empty string is also what the test uses when
    // Latest returns nothing.
    const char* shown;
};

struct WatchCase
{
    const char* name;
    std::vector<WatchEvent> events;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WatchCase.
void PrintTo(const WatchCase& c, std::ostream* out)
{
    *out << c.name;
}

// Searches the ResponseKeys table, because the cases name answers by key while OnAnswer takes ids.
int IdOfKey(const wxString& key)
{
    size_t count = 0;
    const ResponseKey* keys = ResponseKeys(count);
    for (size_t i = 0; i < count; ++i)
        if (key == keys[i].key)
            return keys[i].id;
    // An unknown key does not fail by itself; a mistyped one in a case can be noticed only through
    // the text expected after it.
    return 0;
}

// A value of a save that has several (the sequence, the delays).
WatchEvent Write(RequestKind kind, int index, int total, const char* shown)
{
    // The index counts from 0 and the shown text from 1: index 3 of 9 reads "4 of 9 values".
    return {WatchEvent::Write, {kind, index, total}, "", std::nullopt, 0, shown};
}
// A save of one value is index 0 of 1, and its texts carry no count.
WatchEvent Write(RequestKind kind, const char* shown) { return Write(kind, 0, 1, shown); }
// The HEM setpoint, whose answer repeats the value.
WatchEvent WriteSetpoint(long long value, const char* shown)
{
    return {WatchEvent::Write, {RequestKind::HemSetpoint, 0, 1, value}, "", std::nullopt, 0, shown};
}
// Carries no number. In the cases this is enough to confirm every kind of write except the
// setpoint.
WatchEvent Answer(const char* key, const char* shown)
{
    return {WatchEvent::Answer, {}, key, std::nullopt, 0, shown};
}
// For the setpoint the number decides: after 200 is written, an answer of 150 leaves the text as
// it is, both before and after the time limit, and 200 confirms the write.
WatchEvent AnswerWith(const char* key, long long value, const char* shown)
{
    return {WatchEvent::Answer, {}, key, value, 0, shown};
}
// Waits add up within a case: 2999 ms still shows the value being saved, and 1 ms more reaches the
// 3000 at which the sequence counts as not confirmed.
WatchEvent Wait(int ms, const char* shown) { return {WatchEvent::Wait, {}, "", std::nullopt, ms, shown}; }

constexpr RequestKind kSequence = RequestKind::Sequence;
constexpr RequestKind kDelays = RequestKind::Delays;

const char kNotConfirmedSetpoint[] =
    "The device has not confirmed the HEM setpoint. Press Enter in its field again.";
const char kNotConfirmedSequence[] =
    "The device has not confirmed the sequence. Save again, or cancel to restore the values.";

class RequestWatchTable : public ::testing::TestWithParam<WatchCase>
{
};

// Each case gets its own watch and clock, so nothing carries over between cases. The text is
// compared after every event, not just at the end, so a change that comes too early fails at the
// step where it happens.
TEST_P(RequestWatchTable, ShowsWhatWasSentAndWhatTheDeviceAnswered)
{
    RequestWatch watch;
    // Starts at the clock's epoch and moves only on a Wait event, so writes with no wait between
    // them share the same instant.
    RequestWatch::Clock::time_point now{};
    int step = 0;
    for (const WatchEvent& event : GetParam().events)
    {
        switch (event.what)
        {
        case WatchEvent::Write: watch.OnWritten(event.request, now); break;
        // No time is passed here, unlike in the other two calls. An answer confirms its write even
        // after the limit: SG after 3000 ms still turns the threshold's text to saved.
        case WatchEvent::Answer: watch.OnAnswer(IdOfKey(event.key), event.value); break;
        case WatchEvent::Wait:
            // The clock has to move before OnTick, which would otherwise judge the time limits by
            // the old time.
            now += std::chrono::milliseconds(event.milliseconds);
            watch.OnTick(now);
            break;
        }
        // This is not simply the last request written. With one of two delays still waiting and
        // the configuration word already confirmed, 3000 ms later it is the delays that are
        // reported.
        const std::optional<RequestProgress> latest = watch.Latest();
        // A mismatch does not stop the case, so one wrong step can make later ones fail too; steps
        // count from 0.
        EXPECT_EQ(latest ? ProgressText(*latest) : wxString(), wxString(event.shown))
            << "after event " << step;
        ++step;
    }
}

// Builds a save that succeeds: nine writes, each followed by its own answer, 18 events in all.
std::vector<WatchEvent> SequenceChain()
{
    std::vector<WatchEvent> events;
    static const char* const sending[] = {
        "Saving the sequence: 1 of 9 values", "Saving the sequence: 2 of 9 values",
        "Saving the sequence: 3 of 9 values", "Saving the sequence: 4 of 9 values",
        "Saving the sequence: 5 of 9 values", "Saving the sequence: 6 of 9 values",
        "Saving the sequence: 7 of 9 values", "Saving the sequence: 8 of 9 values",
        "Saving the sequence: 9 of 9 values"};
    // The key names the value it answers. S0 arriving again while S1 is awaited therefore confirms
    // nothing, and the chain runs into its time limit.
    static const char* const answers[] = {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"};
    for (int i = 0; i < 9; ++i)
    {
        events.push_back(Write(kSequence, i, 9, sending[i]));
        // The first eight answers leave the text alone, as the count moves only with the next
        // write; the ninth ends the save.
        events.push_back(Answer(answers[i], i < 8 ? sending[i] : "Sequence saved: the device confirmed all 9 values"));
    }
    return events;
}

// SB answers both the battery schedule and the battery test, so order decides which write it
// confirms. With a schedule and then a test written, the first SB confirms the schedule, the
// second the test, and a third changes nothing. A schedule that ran out of time no longer stands
// before a test written later, yet a late SB still confirms a write when no newer one waits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestWatchTable,
    ::testing::Values(
        WatchCase{"a sequence chain that completes", SequenceChain()},
        WatchCase{"a sequence chain that stalls after the fourth value",
                  {Write(kSequence, 0, 9, "Saving the sequence: 1 of 9 values"),
                   Answer("S0", "Saving the sequence: 1 of 9 values"),
                   Write(kSequence, 1, 9, "Saving the sequence: 2 of 9 values"),
                   Answer("S1", "Saving the sequence: 2 of 9 values"),
                   Write(kSequence, 2, 9, "Saving the sequence: 3 of 9 values"),
                   Answer("S2", "Saving the sequence: 3 of 9 values"),
                   Write(kSequence, 3, 9, "Saving the sequence: 4 of 9 values"),
                   Wait(2999, "Saving the sequence: 4 of 9 values"),
                   Wait(1, kNotConfirmedSequence)}},
        WatchCase{"a late answer still confirms",
                  {Write(RequestKind::Threshold, "Saving the fluid threshold"),
                   Wait(3000, "The device has not confirmed the fluid threshold. Save again, or "
                              "cancel to restore the value."),
                   Answer("SG", "Fluid threshold saved: the device confirmed it")}},
        WatchCase{"an answer to an earlier value does not move the chain",
                  {Write(kSequence, 0, 9, "Saving the sequence: 1 of 9 values"),
                   Answer("S0", "Saving the sequence: 1 of 9 values"),
                   Write(kSequence, 1, 9, "Saving the sequence: 2 of 9 values"),
                   Answer("S0", "Saving the sequence: 2 of 9 values"),
                   Wait(3000, kNotConfirmedSequence)}},
        WatchCase{"both delays",
                  {Write(kDelays, 0, 2, "Saving the delays: 1 of 2 values"),
                   Answer("SZ", "Saving the delays: 1 of 2 values"),
                   Write(kDelays, 1, 2, "Saving the delays: 2 of 2 values"),
                   Answer("SY", "Delays saved: the device confirmed both values")}},
        WatchCase{"a click during a chain: both end where the technician sees them",
                  {Write(kDelays, 0, 2, "Saving the delays: 1 of 2 values"),
                   Write(RequestKind::Configuration, "Sending the configuration word"),
                   Answer("SC", "Configuration word saved: the device confirmed it"),
                   Wait(3000, "The device has not confirmed the delays. Save again, or cancel to "
                              "restore the values.")}},
        WatchCase{"the battery answer confirms the test that was started",
                  {Write(RequestKind::BatterySchedule, "Sending the battery test schedule"),
                   Answer("SB", "Battery test schedule saved: the device confirmed it"),
                   Write(RequestKind::BatteryTest, "Starting the battery test"),
                   Answer("SB", "Battery test: the device confirmed the start")}},
        // The link reports no request that only asks (ComTest): its answer alone
        // moves nothing.
        WatchCase{"an answer to a request that only asks", {Answer("HS", "")}},
        WatchCase{"every other write and its answer",
                  {Write(RequestKind::Mode, "Sending the operating mode"),
                   Answer("SM", "Operating mode saved: the device confirmed it"),
                   Write(RequestKind::OutputTest, "Sending the output test"),
                   Answer("SO", "Output test: the device confirmed it"),
                   Write(RequestKind::TestButton, "Sending the test button setting"),
                   Answer("ST", "Test button setting saved: the device confirmed it"),
                   Write(RequestKind::Clock, "Setting the device clock"),
                   Answer("SD", "Device clock set: the device confirmed it"),
                   WriteSetpoint(-5, "Sending the HEM setpoint"),
                   AnswerWith("HS", -5, "HEM setpoint saved: the device confirmed it"),
                   Write(RequestKind::ErrorReset, "Resetting the device's error state"),
                   Answer("SE", "Error state reset: the device confirmed it"),
                   Write(RequestKind::ServiceFinished, "Marking the service as finished"),
                   Answer("SS", "Service marked as finished: the device confirmed it")}},
        WatchCase{"the service not confirmed as finished says which button to press",
                  {Write(RequestKind::ServiceFinished, "Marking the service as finished"),
                   Wait(5000, "The device has not confirmed that the service is finished. Press "
                              "\"finished\" again.")}},
        WatchCase{"the answer to a read of the setpoint confirms only the value written",
                  {WriteSetpoint(200, "Sending the HEM setpoint"),
                   AnswerWith("HS", 150, "Sending the HEM setpoint"),
                   Wait(3000, kNotConfirmedSetpoint),
                   AnswerWith("HS", 150, kNotConfirmedSetpoint),
                   AnswerWith("HS", 200, "HEM setpoint saved: the device confirmed it")}},
        WatchCase{"each battery answer confirms the write it answers, in their order",
                  {Write(RequestKind::BatterySchedule, "Sending the battery test schedule"),
                   Write(RequestKind::BatteryTest, "Starting the battery test"),
                   Answer("SB", "Battery test schedule saved: the device confirmed it"),
                   Answer("SB", "Battery test: the device confirmed the start"),
                   Answer("SB", "Battery test: the device confirmed the start")}},
        // The schedule's answer lost: the test's answer is the test's.
        WatchCase{"a battery write not confirmed leaves the order of answers",
                  {Write(RequestKind::BatterySchedule, "Sending the battery test schedule"),
                   Wait(3000, "The device has not confirmed the battery test schedule. Choose it "
                              "again to send it again."),
                   Write(RequestKind::BatteryTest, "Starting the battery test"),
                   Answer("SB", "Battery test: the device confirmed the start")}},
        WatchCase{"a late battery answer still confirms its write",
                  {Write(RequestKind::BatteryTest, "Starting the battery test"),
                   Wait(3000, "The device has not confirmed the battery test. Press the button again."),
                   Answer("SB", "Battery test: the device confirmed the start")}},
        WatchCase{"a test's answer does not confirm a schedule written after it",
                  {Write(RequestKind::BatteryTest, "Starting the battery test"),
                   Write(RequestKind::BatterySchedule, "Sending the battery test schedule"),
                   Answer("SB", "Battery test: the device confirmed the start"),
                   Wait(3000, "The device has not confirmed the battery test schedule. Choose it "
                              "again to send it again.")}}),
    CaseName());

// Forget has to drop the waiting write as well as the text. Checking Latest alone would miss a
// write that stays behind and runs out of time later.
TEST(RequestWatch, ForgetsEverythingWhenTheDeviceGoes)
{
    RequestWatch watch;
    // The first of two delays, so the save is still unfinished when Forget is called.
    watch.OnWritten({RequestKind::Delays, 0, 2}, {});
    watch.Forget();
    EXPECT_FALSE(watch.Latest());
    // Ten seconds is past the 3000 ms after which the table expects delays to be reported as not
    // confirmed.
    EXPECT_FALSE(watch.OnTick(RequestWatch::Clock::time_point{} + 10s));
}
} // namespace
