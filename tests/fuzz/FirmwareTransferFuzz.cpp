// The firmware transfer driven by any sequence of events: starts, refused and
// accepted acknowledgements (with or without an address), time-outs, closing
// answers, cancels, a lost link and a device back (of the same model or
// another), in any order and at any time.
//
// Input: a byte for the file size (times 7, plus 1), then one byte per event;
// an answer naming an address takes three more (address, accepted).
#include "firmware/FirmwareTransfer.h"
#include "tests/fuzz/FuzzSupport.h"

namespace
{
using Send = FirmwareStep::Send;
using State = FirmwareTransfer::State;

// The copies of one packet sent, the answers naming it that the transfer
// took for it (while it was in flight) or ignored as late ones, and all the
// answers that came while it was in flight.
struct PacketCount
{
    bool sent = false;
    std::uint16_t address = 0;
    unsigned copies = 0;
    unsigned answersNamingIt = 0;
    unsigned answers = 0;
};

// What the window has seen go out, to hold each new step against.
struct Witness
{
    std::uint64_t fileSize = 0;
    bool cancelled = true; // before the first start nothing may go out either
    bool packetSent = false;
    FirmwareStep lastPacket;
    std::uint64_t acknowledged = 0;
    bool closingRequestLast = false; // the last request that went out
    PacketCount inFlight, before;    // the packet sent last and the one before it
};

void CheckStep(const FirmwareTransfer& transfer, const FirmwareStep& step, Witness& seen)
{
    FUZZ_CHECK(transfer.BytesAcknowledged() <= transfer.FileSize());
    FUZZ_CHECK(transfer.BytesAcknowledged() >= seen.acknowledged || seen.cancelled);
    seen.acknowledged = transfer.BytesAcknowledged();
    if (step.send != Send::Nothing)
    {
        FUZZ_CHECK(!seen.cancelled);
        FUZZ_CHECK(step.timer == FirmwareStep::Timer::Start);
        // Nothing goes out without a link, nor once the transfer stopped itself.
        FUZZ_CHECK(!transfer.Paused());
        FUZZ_CHECK(transfer.GetState() != State::Stopped);
    }
    if (step.send == Send::ClosingRequest)
    {
        FUZZ_CHECK(transfer.BytesAcknowledged() == seen.fileSize);
        // Never a second one while one is in flight: only after a packet.
        FUZZ_CHECK(!seen.closingRequestLast);
        seen.closingRequestLast = true;
    }
    if (step.send != Send::Packet)
        return;

    seen.closingRequestLast = false;
    FUZZ_CHECK(step.length >= 1 && step.length <= FirmwareTransfer::kPacketBytes);
    FUZZ_CHECK(step.offset + step.length <= seen.fileSize);
    FUZZ_CHECK(step.offset % FirmwareTransfer::kPacketBytes == 0);
    // The next packet follows the last one; anything else is its repeat.
    if (!seen.packetSent)
        FUZZ_CHECK(step.offset == 0);
    else
        FUZZ_CHECK(step == seen.lastPacket ||
                   step.offset == seen.lastPacket.offset + seen.lastPacket.length);
    if (seen.packetSent && step == seen.lastPacket)
        ++seen.inFlight.copies;
    else
    {
        seen.before = seen.inFlight;
        seen.inFlight = PacketCount{true, step.Address(), 1, 0};
    }
    seen.packetSent = true;
    seen.lastPacket = step;
}

// An answer the transfer ignored: while a packet is in flight only as a late
// answer naming the packet before it, never more of them than that packet's
// copies could bring, or as one of the answers its own copies still owe;
// while the closing request is in flight, any; without a link, any (none can
// come). Either way the time-out runs on, so that an ignored answer costs one
// time-out at most.
void CheckIgnored(State before, bool paused, const std::optional<std::uint16_t>& address, Witness& seen)
{
    if (paused || (before == State::Closing && seen.closingRequestLast))
        return;
    FUZZ_CHECK(before == State::Sending);
    if (address && seen.before.sent && *address == seen.before.address &&
        seen.before.answersNamingIt < seen.before.copies)
    {
        ++seen.before.answersNamingIt;
        return;
    }
    FUZZ_CHECK(seen.inFlight.answers < seen.inFlight.copies);
    ++seen.inFlight.answers;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartToolkitOnce();
    FuzzInput input(data, size);
    const std::uint64_t fileSize = input.Byte() * 7u + 1u;
    FirmwareTransfer transfer;
    Witness seen;
    seen.fileSize = fileSize;

    while (!input.Empty())
    {
        const State before = transfer.GetState();
        const bool pausedBefore = transfer.Paused();
        FirmwareStep step;
        const int event = input.Byte() % 10;
        switch (event)
        {
        case 0:
            step = transfer.Start(fileSize);
            if (before == State::Idle || before == State::Stopped)
            {
                seen = Witness{};
                seen.fileSize = fileSize;
                seen.cancelled = false;
                FUZZ_CHECK(step.send == Send::Packet);
            }
            else
                FUZZ_CHECK(step.send == Send::Nothing);
            break;
        case 1: // answers naming no packet
        case 2:
            step = transfer.OnAcknowledgement(event == 1);
            if (step.timer == FirmwareStep::Timer::Keep)
            {
                FUZZ_CHECK(step == FirmwareStep{});
                CheckIgnored(before, pausedBefore, std::nullopt, seen);
            }
            else if (before == State::Sending)
                ++seen.inFlight.answers;
            break;
        case 3:
            step = transfer.OnTimeout();
            if (pausedBefore)
                FUZZ_CHECK(step == FirmwareStep{});
            break;
        case 4:
            step = transfer.OnClosingAnswer();
            FUZZ_CHECK(step.send == Send::Nothing);
            FUZZ_CHECK((transfer.GetState() == State::Finished) ==
                       ((before == State::Closing && !pausedBefore) || before == State::Finished));
            break;
        case 5:
            step = transfer.OnCancel();
            FUZZ_CHECK(transfer.GetState() == State::Idle);
            seen.cancelled = true;
            break;
        case 6:
        {
            FirmwareAcknowledgement answer;
            answer.address = static_cast<std::uint16_t>(input.Byte() << 8 | input.Byte());
            answer.accepted = input.Byte() % 2 == 0;
            step = transfer.OnAcknowledgement(answer);
            const bool running = before == State::Sending || before == State::Closing;
            if (running && step == FirmwareStep{})
            {
                FUZZ_CHECK(transfer.GetState() == before);
                CheckIgnored(before, pausedBefore, answer.address, seen);
            }
            else if (before == State::Sending)
            {
                ++seen.inFlight.answers;
                if (seen.inFlight.sent && answer.address == seen.inFlight.address)
                    ++seen.inFlight.answersNamingIt;
            }
            break;
        }
        case 7:
            step = transfer.OnLinkLost();
            FUZZ_CHECK(step.send == Send::Nothing);
            FUZZ_CHECK(transfer.Paused() == (before == State::Sending || before == State::Closing));
            break;
        case 8: // the same model back: the packet in hand, and nothing else
            step = transfer.OnDeviceBack(true);
            FUZZ_CHECK((step.send == Send::Packet) == pausedBefore);
            FUZZ_CHECK(!transfer.Paused());
            // Answers to what went out before the link was lost cannot come.
            if (pausedBefore)
            {
                seen.before = PacketCount{};
                seen.inFlight.answers = seen.inFlight.copies;
            }
            break;
        case 9: // another model back: nothing, and the update stops
            step = transfer.OnDeviceBack(false);
            FUZZ_CHECK(step.send == Send::Nothing);
            if (pausedBefore)
            {
                FUZZ_CHECK(transfer.GetState() == State::Stopped);
                FUZZ_CHECK(transfer.WhyStopped() == FirmwareTransfer::StopReason::OtherModel);
                seen.cancelled = true;
            }
            break;
        }
        if (transfer.GetState() == State::Stopped && before != State::Stopped)
            seen.cancelled = true; // nothing goes out until the next start
        CheckStep(transfer, step, seen);
        if (transfer.GetState() == State::Finished)
            FUZZ_CHECK(transfer.BytesAcknowledged() == fileSize);
    }
    return 0;
}
