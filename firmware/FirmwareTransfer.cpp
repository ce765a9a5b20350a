#include "firmware/FirmwareTransfer.h"

#include <algorithm>

namespace
{
constexpr FirmwareStep kStopTimer{FirmwareStep::Send::Nothing, 0, 0, FirmwareStep::Timer::Stop};
constexpr FirmwareStep kStartTimer{FirmwareStep::Send::Nothing, 0, 0, FirmwareStep::Timer::Start};
} // namespace

FirmwareStep FirmwareTransfer::Start(std::uint64_t fileSize)
{
    if ((m_state != State::Idle && m_state != State::Stopped) || fileSize == 0)
        return {};
    m_state = State::Sending;
    m_stopReason = StopReason::None;
    m_fileSize = fileSize;
    m_acknowledged = 0;
    m_repeats = 0;
    m_lateAnswersDue = 0;
    m_answersAwaited = 0;
    m_closingRequestInFlight = false;
    m_paused = false;
    TakeNextPacket();
    m_copies = 1;
    return SendPacket();
}

FirmwareStep FirmwareTransfer::OnAcknowledgement(const FirmwareAcknowledgement& answer)
{
    if (m_paused)
        return {}; // from a link that went: nothing is in flight
    switch (m_state)
    {
    case State::Sending:
        if (m_answersAwaited > 0)
        {
            // An answer to a copy of the packet just accepted, whatever it says.
            return --m_answersAwaited == 0 ? MoveOn() : FirmwareStep{};
        }
        if (m_lateAnswersDue > 0 && answer.address == AddressOf(m_packetOffset - kPacketBytes))
        {
            --m_lateAnswersDue;
            return {}; // the packet in flight keeps its time-out
        }
        return OnAnswerToPacket(answer);
    case State::Closing:
        return OnAnswerInClosing(answer);
    case State::Idle:
    case State::Finished:
    case State::Stopped:
        break; // late: the update was cancelled, stopped or is over
    }
    return kStopTimer;
}

FirmwareStep FirmwareTransfer::OnAnswerToPacket(const FirmwareAcknowledgement& answer)
{
    ++m_answers;
    const bool namesThePacket = answer.address == AddressOf(m_packetOffset);
    if (namesThePacket)
        ++m_answersNamingIt;
    if (!answer.accepted)
        return Refused();
    m_acknowledged = m_packetOffset + PacketLength(m_packetOffset);
    // Only a device seen to name the packet it answers is expected to name it
    // again in a late answer; each copy is answered once at most.
    if (namesThePacket)
    {
        m_lateAnswersDue = m_copies > m_answersNamingIt ? m_copies - m_answersNamingIt : 0;
        return MoveOn();
    }
    m_lateAnswersDue = 0;
    if (m_copies > m_answers)
    {
        // Their answers, late, would be taken for the next packet's.
        m_answersAwaited = m_copies - m_answers;
        return kStartTimer;
    }
    return MoveOn();
}

FirmwareStep FirmwareTransfer::OnAnswerInClosing(const FirmwareAcknowledgement& answer)
{
    if (m_closingRequestInFlight)
        return {}; // a late answer to a copy of the last packet; the closing request keeps its time-out
    // In closing, packets go out only as the repeat of the last one, to
    // learn whether the device still hears; any answer is followed by the
    // closing request again. A refusal too: every packet is stored by
    // now, and a device whose answer to the closing request was lost has
    // already restarted and refuses the last packet for ever.
    if (!answer.accepted)
        ++m_repeats; // counted as the closing request sent again
    return SendClosingRequest();
}

FirmwareStep FirmwareTransfer::Refused()
{
    if (++m_refusals >= kMostRefusals)
        return Stop(StopReason::KeepsRefusing);
    return Repeat();
}

FirmwareStep FirmwareTransfer::OnTimeout()
{
    if (m_paused)
        return {};
    if (m_state == State::Sending && m_answersAwaited > 0)
    {
        // The copies still unanswered were lost.
        m_answersAwaited = 0;
        return MoveOn();
    }
    if (m_state == State::Sending || m_state == State::Closing)
        return Repeat();
    return kStopTimer;
}

FirmwareStep FirmwareTransfer::OnClosingAnswer()
{
    if (m_state != State::Closing || m_paused)
        return {}; // not asked for: a running transfer goes on
    m_state = State::Finished;
    return kStopTimer;
}

FirmwareStep FirmwareTransfer::OnCancel()
{
    m_state = State::Idle;
    m_stopReason = StopReason::None;
    m_paused = false;
    m_answersAwaited = 0;
    return kStopTimer;
}

FirmwareStep FirmwareTransfer::OnLinkLost()
{
    if (!Running() || m_paused)
        return {};
    m_paused = true;
    // Answers to what went out before cannot come any more; a packet
    // accepted meanwhile is behind.
    if (m_answersAwaited > 0)
    {
        m_answersAwaited = 0;
        if (m_acknowledged == m_fileSize)
            m_state = State::Closing;
        else
            TakeNextPacket();
    }
    m_lateAnswersDue = 0;
    return kStopTimer;
}

FirmwareStep FirmwareTransfer::OnDeviceBack(bool sameModel)
{
    if (!m_paused)
        return {};
    m_paused = false;
    if (!sameModel)
        return Stop(StopReason::OtherModel);
    m_refusals = 0;
    if (m_state == State::Closing)
        return Repeat(); // the last packet, then the closing request
    const bool sentBefore = m_copies > 0;
    m_copies = 1;
    m_answers = 0;
    m_answersNamingIt = 0;
    if (sentBefore)
        ++m_repeats;
    return SendPacket();
}

FirmwareStep FirmwareTransfer::MoveOn()
{
    if (m_acknowledged == m_fileSize)
    {
        m_state = State::Closing;
        return SendClosingRequest();
    }
    TakeNextPacket();
    m_copies = 1;
    return SendPacket();
}

void FirmwareTransfer::TakeNextPacket()
{
    m_packetOffset = m_acknowledged;
    m_copies = 0;
    m_answers = 0;
    m_answersNamingIt = 0;
    m_refusals = 0;
}

FirmwareStep FirmwareTransfer::SendPacket() const
{
    return {FirmwareStep::Send::Packet, m_packetOffset, PacketLength(m_packetOffset), FirmwareStep::Timer::Start};
}

std::size_t FirmwareTransfer::PacketLength(std::uint64_t offset) const
{
    return static_cast<std::size_t>(std::min<std::uint64_t>(kPacketBytes, m_fileSize - offset));
}

FirmwareStep FirmwareTransfer::SendClosingRequest()
{
    m_closingRequestInFlight = true;
    return {FirmwareStep::Send::ClosingRequest, 0, 0, FirmwareStep::Timer::Start};
}

FirmwareStep FirmwareTransfer::Repeat()
{
    ++m_repeats;
    ++m_copies;
    m_closingRequestInFlight = false;
    return SendPacket();
}

FirmwareStep FirmwareTransfer::Stop(StopReason reason)
{
    m_state = State::Stopped;
    m_stopReason = reason;
    m_answersAwaited = 0;
    return kStopTimer;
}
