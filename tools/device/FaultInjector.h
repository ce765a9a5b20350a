#pragma once

#include "tools/device/FaultTable.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devsim
{

// What becomes of the device's answer to one request.
struct AnswerFate
{
    enum class Action
    {
        Send,
        Withhold,
        PullCable // the request is carried out; the cable goes before the answer
    };
    Action action = Action::Send;
    std::chrono::milliseconds delay{0}; // how late a sent answer leaves
    // The device is busy for the delay: requests that arrive meanwhile wait,
    // and are served in turn once the answer has left.
    bool busy = false;

    bool operator==(const AnswerFate& other) const
    {
        return action == other.action && delay == other.delay && busy == other.busy;
    }
};

// One line on its way out, as the faults send it: its bytes without the line
// end, perhaps damaged or led by bytes that are no line, and perhaps a pause
// after the first `pauseAfter` of them.
struct OutgoingLine
{
    std::string bytes;
    std::optional<std::size_t> pauseAfter;
    std::chrono::milliseconds pause{0};

    bool operator==(const OutgoingLine& other) const
    {
        return bytes == other.bytes && pauseAfter == other.pauseAfter && pause == other.pause;
    }
};

// Decides, event by event, which of the faults asked for strikes now. Every
// fault counts for itself, so "every Nth line" and "the first N answers" hold
// whatever else is switched on, and the same run of events always brings the
// same faults (the random bytes included), so a failure can be replayed.
// Refused and unanswered firmware packets are the receiver's own and are
// ignored here.
class FaultInjector
{
public:
    explicit FaultInjector(const std::vector<InjectedFault>& faults);

    // For each request the device answers (before the answer is sent), with
    // the request's two-character key.
    AnswerFate OnAnswer(const std::string& key);

    // For each line the device sends, answers and reports alike; the line
    // without its line end, which the faults never touch.
    OutgoingLine OnLineOut(const std::string& line);

    // Bytes of the "random bytes" garbage: neither CR nor LF, so they never
    // make a line of their own.
    static constexpr std::size_t kNoiseBytes = 16;
    static constexpr std::size_t kRunBytes = 300;

private:
    struct Counted
    {
        InjectedFault fault;
        std::uint64_t seen = 0;
    };

    bool Strikes(Counted& counted);
    std::string NextGarbage();

    std::vector<Counted> m_faults;
    std::uint64_t m_garbled = 0;
    std::uint64_t m_garbageSent = 0;
    std::uint32_t m_noiseState = 0x9E3779B9u;
};

} // namespace devsim
