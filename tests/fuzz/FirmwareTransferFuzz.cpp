// The firmware transfer driven by any sequence of events: starts, refused and
// accepted acknowledgements (with or without an address),
// time-outs, closing answers and cancels, in any order and at any time.
//
// Input: a byte for the file size (times 7, plus 1), then one byte per event;
// an answer naming an address takes three more (address, accepted).
#include "firmware/FirmwareTransfer.h"
#include "tests/fuzz/FuzzSupport.h"

namespace
{
using Send = FirmwareStep::Send;
using State = FirmwareTransfer::State;

// What the window has seen go out, to hold each new step against.
struct Witness
{
    std::uint64_t fileSize = 0;
    bool cancelled = true; // before the first start nothing may go out either
    bool packetSent = false;
    FirmwareStep lastPacket;
    std::uint64_t acknowledged = 0;
    bool answerIgnored = false; // since the packet in flight first went out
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
    }
    if (step.send == Send::ClosingRequest)
        FUZZ_CHECK(transfer.BytesAcknowledged() == seen.fileSize);
    if (step.send != Send::Packet)
        return;

    FUZZ_CHECK(step.length >= 1 && step.length <= FirmwareTransfer::kPacketBytes);
    FUZZ_CHECK(step.offset + step.length <= seen.fileSize);
    FUZZ_CHECK(step.offset % FirmwareTransfer::kPacketBytes == 0);
    // The next packet follows the last one; anything else is its repeat.
    if (!seen.packetSent)
        FUZZ_CHECK(step.offset == 0);
    else
        FUZZ_CHECK(step == seen.lastPacket ||
                   step.offset == seen.lastPacket.offset + seen.lastPacket.length);
    if (!(step == seen.lastPacket))
        seen.answerIgnored = false;
    seen.packetSent = true;
    seen.lastPacket = step;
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
        FirmwareStep step;
        const int event = input.Byte() % 7;
        switch (event)
        {
        case 0:
            step = transfer.Start(fileSize);
            if (before == State::Idle)
            {
                seen = Witness{};
                seen.fileSize = fileSize;
                seen.cancelled = false;
                FUZZ_CHECK(step.send == Send::Packet);
            }
            else
                FUZZ_CHECK(step.send == Send::Nothing);
            break;
        case 1: // answers naming no packet are never ignored
        case 2:
            step = transfer.OnAcknowledgement(event == 1);
            FUZZ_CHECK(step.timer != FirmwareStep::Timer::Keep);
            break;
        case 3: step = transfer.OnTimeout(); break;
        case 4:
            step = transfer.OnClosingAnswer();
            FUZZ_CHECK(step.send == Send::Nothing);
            FUZZ_CHECK((transfer.GetState() == State::Finished) ==
                       (before == State::Closing || before == State::Finished));
            break;
        case 5:
            step = transfer.OnCancel();
            FUZZ_CHECK(transfer.GetState() == State::Idle);
            seen.cancelled = true;
            break;
        case 6:
        {
            // An answer naming a packet. One is ignored only as the late
            // answer to the packet before the one in flight, and only once
            // for each packet, so that no form of answer can stall an update.
            FirmwareAcknowledgement answer;
            answer.address = static_cast<std::uint16_t>(input.Byte() << 8 | input.Byte());
            answer.accepted = input.Byte() % 2 == 0;
            step = transfer.OnAcknowledgement(answer);
            const bool running = before == State::Sending || before == State::Closing;
            if (running && step == FirmwareStep{})
            {
                FUZZ_CHECK(before == State::Sending && transfer.GetState() == before);
                FUZZ_CHECK(seen.lastPacket.offset >= FirmwareTransfer::kPacketBytes &&
                           answer.address == AddressOf(seen.lastPacket.offset - FirmwareTransfer::kPacketBytes));
                FUZZ_CHECK(!seen.answerIgnored);
                seen.answerIgnored = true;
            }
            break;
        }
        }
        CheckStep(transfer, step, seen);
        if (transfer.GetState() == State::Finished)
            FUZZ_CHECK(transfer.BytesAcknowledged() == fileSize);
    }
    return 0;
}
