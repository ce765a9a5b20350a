#include "firmware/FirmwareTransfer.h"

#include <algorithm>

FirmwareStep FirmwareTransfer::Start(std::uint64_t fileSize)
{
    if (m_state != State::Idle || fileSize == 0)
        return {};
    m_state = State::Sending;
    m_fileSize = fileSize;
    m_acknowledged = 0;
    m_repeats = 0;
    m_lateAnswersDue = 0;
    m_closingRequestInFlight = false;
    return SendNextPacket(0);
}

FirmwareStep FirmwareTransfer::OnAcknowledgement(const FirmwareAcknowledgement& answer)
{
    switch (m_state)
    {
    case State::Sending:
    {
        if (m_lateAnswersDue > 0 && answer.address == AddressOf(m_packetOffset - kPacketBytes))
        {
            --m_lateAnswersDue;
            return {}; // the packet in flight keeps its time-out
        }
        const bool namesThePacket = answer.address == AddressOf(m_packetOffset);
        if (namesThePacket)
            ++m_answersNamingIt;
        if (!answer.accepted)
            return Repeat();
        // Only a device seen to name the packet it answers is expected to
        // name it again in a late answer; each copy is answered once at most.
        m_lateAnswersDue = namesThePacket && m_copies > m_answersNamingIt ? m_copies - m_answersNamingIt : 0;
        m_acknowledged = m_packetOffset + PacketLength(m_packetOffset);
        if (m_acknowledged == m_fileSize)
        {
            m_state = State::Closing;
            return SendClosingRequest();
        }
        return SendNextPacket(m_acknowledged);
    }
    case State::Closing:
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
    case State::Idle:
    case State::Finished:
        break; // late: the update was cancelled or is over
    }
    return {FirmwareStep::Send::Nothing, 0, 0, FirmwareStep::Timer::Stop};
}

FirmwareStep FirmwareTransfer::OnTimeout()
{
    if (m_state == State::Sending || m_state == State::Closing)
        return Repeat();
    return {FirmwareStep::Send::Nothing, 0, 0, FirmwareStep::Timer::Stop};
}

FirmwareStep FirmwareTransfer::OnClosingAnswer()
{
    if (m_state != State::Closing)
        return {}; // not asked for: a running transfer goes on
    m_state = State::Finished;
    return {FirmwareStep::Send::Nothing, 0, 0, FirmwareStep::Timer::Stop};
}

FirmwareStep FirmwareTransfer::OnCancel()
{
    m_state = State::Idle;
    return {FirmwareStep::Send::Nothing, 0, 0, FirmwareStep::Timer::Stop};
}

FirmwareStep FirmwareTransfer::SendNextPacket(std::uint64_t offset)
{
    m_packetOffset = offset;
    m_copies = 1;
    m_answersNamingIt = 0;
    return SendPacket();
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
