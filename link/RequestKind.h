#pragma once

#include <optional>

// The writes whose answer the technician waits for: every setting, the output
// test, the battery test, the clock, the HEM setpoint, the error reset and
// the service marked as finished. Requests that only
// ask for data (identification, reports, the journal) are none of these.
enum class RequestKind
{
    Sequence,
    Delays,
    Threshold,
    Configuration,
    Mode,
    OutputTest,
    TestButton,
    BatterySchedule,
    BatteryTest,
    Clock,
    HemSetpoint,
    ErrorReset,
    ServiceFinished,
};

// One written request of those kinds: which value of its save it carries
// (the sequence's index 0..8, the delays' 0 armed-to-trigger, 1 trigger-to-fog;
// 0 for the rest) and how many values the whole save has. The link says so
// of each request it writes, so nobody reads a request's text back.
struct WrittenRequest
{
    RequestKind kind;
    int index;
    int total;
    // The value written, where its answer repeats it (the HEM setpoint).
    std::optional<long long> value = std::nullopt;
    // The configuration word written, so that what it changes can be named.
    std::optional<long long> word = std::nullopt;
};

inline constexpr int kSequenceValues = 9; // fog 1, pause 1 ... fog 5
inline constexpr int kDelayValues = 2;    // armed -> trigger, trigger -> fog

// A write that is a save of one value.
inline WrittenRequest SingleWrite(RequestKind kind)
{
    return {kind, 0, 1};
}

// Which value of which save a device's line confirms, by the line's event id.
// A battery answer confirms the schedule or the test, whichever the caller
// sent last: it is given as the schedule here.
std::optional<WrittenRequest> ClassifyAnswer(int responseId);
