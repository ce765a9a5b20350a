#include "link/RequestKind.h"

#include "link/ResponseKeys.h"

namespace
{
constexpr int kSequenceValues = 9;
constexpr int kDelayValues = 2;

WrittenRequest Single(RequestKind kind)
{
    return {kind, 0, 1};
}
} // namespace

std::optional<WrittenRequest> ClassifyRequest(const wxString& text)
{
    if (text.length() < 2 || (text[0] != 'S' && text[0] != 'H'))
        return std::nullopt;
    const wxChar second = text[1];
    if (text[0] == 'H')
        // "HS" alone asks for the setpoint; with a number it sets it.
        return second == 'S' && text.length() > 2 ? std::optional(Single(RequestKind::HemSetpoint))
                                                   : std::nullopt;
    if (second >= '0' && second <= '8')
        return WrittenRequest{RequestKind::Sequence, static_cast<int>(second - '0'), kSequenceValues};
    switch (static_cast<char>(second))
    {
    case 'Z': return WrittenRequest{RequestKind::Delays, 0, kDelayValues};
    case 'Y': return WrittenRequest{RequestKind::Delays, 1, kDelayValues};
    case 'G': return Single(RequestKind::Threshold);
    case 'C': return Single(RequestKind::Configuration);
    case 'M': return Single(RequestKind::Mode);
    case 'O': return Single(RequestKind::OutputTest);
    case 'T': return Single(RequestKind::TestButton);
    // The schedule's first byte is its kind; kind 5 starts a test at once.
    case 'B': return Single(text.Mid(2, 2) == "05" ? RequestKind::BatteryTest
                                                   : RequestKind::BatterySchedule);
    case 'D': return Single(RequestKind::Clock);
    default: return std::nullopt;
    }
}

std::optional<WrittenRequest> ClassifyAnswer(int responseId)
{
    if (responseId >= RespS0 && responseId <= RespS9 && (responseId - RespS0) % 2 == 0)
    {
        const int index = (responseId - RespS0) / 2;
        if (index < kSequenceValues)
            return WrittenRequest{RequestKind::Sequence, index, kSequenceValues};
        return std::nullopt;
    }
    switch (responseId)
    {
    case RespSZ: return WrittenRequest{RequestKind::Delays, 0, kDelayValues};
    case RespSY: return WrittenRequest{RequestKind::Delays, 1, kDelayValues};
    case RespSG: return Single(RequestKind::Threshold);
    case RespSC: return Single(RequestKind::Configuration);
    case RespSM: return Single(RequestKind::Mode);
    case RespSO: return Single(RequestKind::OutputTest);
    case RespST: return Single(RequestKind::TestButton);
    case RespSB: return Single(RequestKind::BatterySchedule);
    case RespSD: return Single(RequestKind::Clock);
    case RespHS: return Single(RequestKind::HemSetpoint);
    default: return std::nullopt;
    }
}
