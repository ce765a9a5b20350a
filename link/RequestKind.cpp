#include "link/RequestKind.h"

#include "link/ResponseKeys.h"

std::optional<WrittenRequest> ClassifyAnswer(int responseId)
{
    if (IsSequenceAcknowledgement(responseId))
    {
        const int index = SequenceIndexOf(responseId);
        if (index < kSequenceValues)
            return WrittenRequest{RequestKind::Sequence, index, kSequenceValues};
        return std::nullopt;
    }
    switch (responseId)
    {
    case RespSZ: return WrittenRequest{RequestKind::Delays, 0, kDelayValues};
    case RespSY: return WrittenRequest{RequestKind::Delays, 1, kDelayValues};
    case RespSG: return SingleWrite(RequestKind::Threshold);
    case RespSC: return SingleWrite(RequestKind::Configuration);
    case RespSM: return SingleWrite(RequestKind::Mode);
    case RespSO: return SingleWrite(RequestKind::OutputTest);
    case RespST: return SingleWrite(RequestKind::TestButton);
    case RespSB: return SingleWrite(RequestKind::BatterySchedule);
    case RespSD: return SingleWrite(RequestKind::Clock);
    case RespHS: return SingleWrite(RequestKind::HemSetpoint);
    case RespSE: return SingleWrite(RequestKind::ErrorReset);
    case RespSS: return SingleWrite(RequestKind::ServiceFinished);
    default: return std::nullopt;
    }
}
