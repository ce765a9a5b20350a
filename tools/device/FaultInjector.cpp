#include "tools/device/FaultInjector.h"

#include <algorithm>

namespace devsim
{
namespace
{

using Kind = InjectedFault::Kind;

// Bit 6 turns a digit into a lower-case letter and a letter into a control
// character or punctuation, so a damaged line never reads as a plausible
// other value. A flip that does (a 3 becoming a 2) no receiver can notice
// without a checksum, which the protocol lacks; playing it would only show the
// tool believing a wrong number.
constexpr char kGarbleBit = 0x40;

// The key of a firmware packet's request and answer.
const std::string kFirmwarePacketKey = "FW";

bool IsLineFault(Kind kind)
{
    return kind == Kind::Garble || kind == Kind::CutLine || kind == Kind::Garbage;
}

} // namespace

FaultInjector::FaultInjector(const std::vector<InjectedFault>& faults)
{
    for (const InjectedFault& fault : faults)
        if (fault.kind != Kind::RefusePacket && fault.kind != Kind::SilentPacket)
            m_faults.push_back({fault});
}

bool FaultInjector::Strikes(Counted& counted)
{
    ++counted.seen;
    return counted.fault.count != 0 && counted.seen % counted.fault.count == 0;
}

AnswerFate FaultInjector::OnAnswer(const std::string& key)
{
    AnswerFate fate;
    bool withhold = false, pull = false;
    for (Counted& counted : m_faults)
    {
        const InjectedFault& fault = counted.fault;
        if (IsLineFault(fault.kind) || (!fault.key.empty() && fault.key != key) ||
            (fault.kind == Kind::SlowPacket && key != kFirmwarePacketKey))
            continue;
        ++counted.seen;
        switch (fault.kind)
        {
        case Kind::WithholdAck:
            withhold = withhold || fault.count == 0 || counted.seen <= fault.count;
            break;
        case Kind::UnplugAfter:
            pull = pull || counted.seen == std::max(fault.count, 1u);
            break;
        case Kind::LateAnswer:
            fate.delay = std::max(fate.delay, fault.pause);
            break;
        case Kind::SlowPacket:
            if (counted.seen == fault.count)
            {
                fate.delay = std::max(fate.delay, fault.pause);
                fate.busy = true;
            }
            break;
        default:
            break;
        }
    }
    if (pull)
        return {AnswerFate::Action::PullCable, {}};
    if (withhold)
        return {AnswerFate::Action::Withhold, {}};
    return fate;
}

OutgoingLine FaultInjector::OnLineOut(const std::string& line)
{
    std::string text = line;
    std::string garbage;
    std::optional<std::chrono::milliseconds> cut;
    for (Counted& counted : m_faults)
    {
        if (!IsLineFault(counted.fault.kind) || !Strikes(counted))
            continue;
        switch (counted.fault.kind)
        {
        case Kind::Garble:
            // The damaged byte moves along the line from one garbled line to
            // the next, so keys and values are both hit.
            if (!text.empty())
                text[(3 + 5 * m_garbled++) % text.size()] ^= kGarbleBit;
            break;
        case Kind::Garbage:
            garbage += NextGarbage();
            break;
        case Kind::CutLine:
            cut = cut ? std::max(*cut, counted.fault.pause) : counted.fault.pause;
            break;
        default:
            break;
        }
    }
    OutgoingLine out{garbage + text, std::nullopt, {}};
    if (cut)
    {
        out.pauseAfter = garbage.size() + (text.size() + 1) / 2;
        out.pause = *cut;
    }
    return out;
}

// In turn: random bytes, every control character but the line feed (the CR
// among them, without its LF), and a run of 300 letters without a line end.
std::string FaultInjector::NextGarbage()
{
    std::string bytes;
    switch (m_garbageSent++ % 3)
    {
    case 0:
        while (bytes.size() < kNoiseBytes)
        {
            // xorshift32: the same bytes on every run.
            m_noiseState ^= m_noiseState << 13;
            m_noiseState ^= m_noiseState >> 17;
            m_noiseState ^= m_noiseState << 5;
            const char byte = static_cast<char>(m_noiseState & 0xFF);
            if (byte != '\r' && byte != '\n')
                bytes += byte;
        }
        break;
    case 1:
        for (int c = 0; c < 0x20; ++c)
            if (c != '\n')
                bytes += static_cast<char>(c);
        bytes += '\x7F';
        break;
    default:
        for (std::size_t i = 0; i < kRunBytes; ++i)
            bytes += static_cast<char>('A' + i % 26);
        break;
    }
    return bytes;
}

} // namespace devsim
