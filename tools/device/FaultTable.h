#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace devsim
{

// One fault the simulated device plays on purpose, named on the command line
// as "--fault NAME[=ARGUMENTS]" so that a test or a person can watch the tool
// live through it. FaultUsage lists the names and what they do.
struct InjectedFault
{
    enum class Kind
    {
        WithholdAck,  // requests with `key` carried out, their answers withheld (the first `count`; 0: all)
        LateAnswer,   // answers (to `key`; empty: to every request) sent `pause` late
        UnplugAfter,  // the `count`th answered request with `key` carried out, then the cable pulled instead of the answer
        Garble,       // every `count`th line sent has one byte damaged
        CutLine,      // every `count`th line sent stops halfway for `pause`
        Garbage,      // before every `count`th line sent: bytes that are no line
        RefusePacket, // every `count`th firmware packet refused
        SilentPacket, // every `count`th firmware packet left unanswered
        SlowPacket,   // the `count`th firmware packet answered takes `pause` to store; the device hears nothing meanwhile
    };

    Kind kind = Kind::Garble;
    std::string key;
    unsigned count = 0;
    std::chrono::milliseconds pause{0};

    bool operator==(const InjectedFault& other) const
    {
        return kind == other.kind && key == other.key && count == other.count && pause == other.pause;
    }
};

// "NAME" or "NAME=ARGUMENTS" as FaultUsage describes them; nothing, and a
// message naming what was wrong, for anything else.
std::optional<InjectedFault> ParseFault(const std::string& text, std::string& message);

// The fault table for --help: one entry per name, a line or two each.
std::string FaultUsage();

} // namespace devsim
