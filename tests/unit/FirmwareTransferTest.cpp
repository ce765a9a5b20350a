/*
 * Drives the sending logic of a firmware update without a device or a window: events go in as
 * words, and each step that comes back is compared as text. The long table passes its events
 * through Feed to one FirmwareTransfer per case and reads the result through Describe, so what
 * earlier events left behind, such as copies still unanswered, decides what later ones bring. Two
 * tests call the transfer directly, for the limit on refusals and for offsets past 65536. The rest
 * checks the reading of an acknowledgement, the framing of a packet and the scale of the progress
 * gauge.
 */
#include "firmware/FirmwareAcknowledgement.h"
#include "link/FirmwarePacket.h"
#include "firmware/FirmwareProgress.h"
#include "firmware/FirmwareTransfer.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace
{
// What the window is told to do, as one readable word: "packet 96+4 start",
// "close start", "nothing stop", "nothing keep".
std::string Describe(const FirmwareStep& step)
{
    std::string text;
    switch (step.send)
    {
    case FirmwareStep::Send::Packet:
        // Offset and length both appear, so a repeat shows as the very same text and a short last
        // packet as one like "96+4".
        text = "packet " + std::to_string(step.offset) + "+" + std::to_string(step.length);
        break;
    case FirmwareStep::Send::ClosingRequest: text = "close"; break;
    case FirmwareStep::Send::Nothing: text = "nothing"; break;
    }
    // The timer word follows whatever was sent, so a step that sends nothing still tells whether
    // the wait goes on, begins anew or ends. Keep leaves the switch and gets its word from the
    // last return.
    switch (step.timer)
    {
    case FirmwareStep::Timer::Start: return text + " start";
    case FirmwareStep::Timer::Stop: return text + " stop";
    case FirmwareStep::Timer::Keep: break;
    }
    return text + " keep";
}

// Turns one event word into a call on the transfer. "ok" and "refused" pass a bool and so name no
// packet; words that start with FW can carry an address. The file size matters to "start" alone.
FirmwareStep Feed(FirmwareTransfer& transfer, const std::string& event, std::uint64_t fileSize)
{
    if (event == "start")
        return transfer.Start(fileSize);
    if (event == "ok" || event == "refused")
        return transfer.OnAcknowledgement(event == "ok");
    // A whole answer line, read as the window reads its value.
    if (event.compare(0, 2, "FW") == 0)
        return transfer.OnAcknowledgement(ReadFirmwareAcknowledgement(event.substr(2)));
    if (event == "timeout")
        return transfer.OnTimeout();
    if (event == "FR")
        return transfer.OnClosingAnswer();
    if (event == "cancel")
        return transfer.OnCancel();
    if (event == "lost")
        return transfer.OnLinkLost();
    // Both words report a device on the link again; the flag is true for the same model and false
    // for another. After true the packet in hand goes out, and a single "ok" then moves on, with
    // no wait for a copy sent before the loss.
    if (event == "back" || event == "other")
        return transfer.OnDeviceBack(event == "back");
    // A misspelt word in a table fails the case here; the empty step lets the remaining events
    // still run.
    ADD_FAILURE() << "unknown event " << event;
    return {};
}

struct TransferCase
{
    const char* name;
    std::uint64_t fileSize;
    std::vector<std::pair<std::string, std::string>> events; // event, what the window does
    FirmwareTransfer::State end;
    // More than the number of packets sent again: in the row where the repeat in closing is
    // refused, two time-outs and two refusals make 4 although two copies went out. A time-out that
    // merely ends the wait for a lost answer adds nothing.
    unsigned repeats;
};

void PrintTo(const TransferCase& c, std::ostream* out) { *out << c.name; }

class FirmwareTransferTable : public ::testing::TestWithParam<TransferCase>
{
};

TEST_P(FirmwareTransferTable, SaysWhatToSendAfterEachEvent)
{
    const TransferCase& c = GetParam();
    // Kept for all events of a case, as each expected step depends on those before it; the state
    // and the repeats are read once, after the last event.
    FirmwareTransfer transfer;
    for (const auto& [event, expected] : c.events)
        EXPECT_EQ(Describe(Feed(transfer, event, c.fileSize)), expected) << "after " << event;
    EXPECT_EQ(transfer.GetState(), c.end);
    EXPECT_EQ(transfer.Repeats(), c.repeats);
}

using State = FirmwareTransfer::State;

// Packets hold 16 bytes, so 100 bytes make six full ones and 4 bytes at offset 96. Each send of a
// packet, first or repeated, can bring one answer, and the transfer keeps account of those still
// to come. With three sends of 0000 and one answer taken, two more naming 0000 are ignored; had
// one of the three already come as an error, only one would be. Answers without an address cannot
// be told apart, so after a repeat the next packet is held back ("nothing start") until each copy
// is answered or a time-out passes.
INSTANTIATE_TEST_SUITE_P(
    Sequences, FirmwareTransferTable,
    ::testing::Values(
        TransferCase{"a 100-byte file is seven packets and the closing request",
                     100,
                     {{"start", "packet 0+16 start"},
                      {"ok", "packet 16+16 start"},
                      {"ok", "packet 32+16 start"},
                      {"ok", "packet 48+16 start"},
                      {"ok", "packet 64+16 start"},
                      {"ok", "packet 80+16 start"},
                      {"ok", "packet 96+4 start"},
                      {"ok", "close start"},
                      {"FR", "nothing stop"}},
                     State::Finished,
                     0},
        TransferCase{"a refused packet and an unanswered one go out again unchanged",
                     40,
                     {{"start", "packet 0+16 start"},
                      {"FW0000ok", "packet 16+16 start"},
                      {"FW0010err", "packet 16+16 start"},
                      {"timeout", "packet 16+16 start"},
                      {"FW0010ok", "packet 32+8 start"},
                      {"timeout", "packet 32+8 start"},
                      {"FW0020ok", "close start"}},
                     State::Closing,
                     3},
        TransferCase{"a file shorter than one packet, refused once, is closed only once accepted",
                     12,
                     {{"start", "packet 0+12 start"},
                      {"refused", "packet 0+12 start"},
                      {"ok", "close start"},
                      {"FR", "nothing stop"}},
                     State::Finished,
                     1},
        TransferCase{"an unanswered closing request repeats the last packet, then closes",
                     20,
                     {{"start", "packet 0+16 start"},
                      {"ok", "packet 16+4 start"},
                      {"ok", "close start"},
                      {"timeout", "packet 16+4 start"},
                      {"ok", "close start"},
                      {"FR", "nothing stop"}},
                     State::Finished,
                     1},
        // The device took the closing request and restarted, but its answer
        // was lost: it refuses the last packet, and the closing request ends it.
        TransferCase{"a refused repeat in closing is followed by the closing request",
                     20,
                     {{"start", "packet 0+16 start"},
                      {"ok", "packet 16+4 start"},
                      {"ok", "close start"},
                      {"timeout", "packet 16+4 start"},
                      {"refused", "close start"},
                      {"timeout", "packet 16+4 start"},
                      {"FW0010err", "close start"},
                      {"FR", "nothing stop"}},
                     State::Finished,
                     4},
        TransferCase{"an acknowledgement after cancel sends nothing",
                     100,
                     {{"start", "packet 0+16 start"},
                      {"cancel", "nothing stop"},
                      {"ok", "nothing stop"},
                      {"timeout", "nothing stop"}},
                     State::Idle,
                     0},
        TransferCase{"after the closing answer only cancel leads back to the start",
                     16,
                     {{"start", "packet 0+16 start"},
                      {"ok", "close start"},
                      {"FR", "nothing stop"},
                      {"start", "nothing keep"},
                      {"ok", "nothing stop"},
                      {"cancel", "nothing stop"},
                      {"start", "packet 0+16 start"}},
                     State::Sending,
                     0},
        TransferCase{"a closing answer nobody asked for leaves the transfer running",
                     100,
                     {{"start", "packet 0+16 start"}, {"FR", "nothing keep"}, {"ok", "packet 16+16 start"}},
                     State::Sending,
                     0},
        TransferCase{"an empty file starts nothing", 0, {{"start", "nothing keep"}}, State::Idle, 0},
        // Only the ending of an answer is defined: the digits before it may be
        // the packet's address, the next one's, a counter, or nothing.
        TransferCase{"an answer is judged by its ending, whatever comes before it",
                     100,
                     {{"start", "packet 0+16 start"},
                      {"FW0010ok", "packet 16+16 start"},
                      {"FW00A5ok", "packet 32+16 start"},
                      {"FWok", "packet 48+16 start"},
                      {"FW0030ok", "packet 64+16 start"},
                      {"FW0040err", "packet 64+16 start"},
                      {"FWNAK", "packet 64+16 start"},
                      {"FW0040", "packet 64+16 start"},
                      {"FWerr", "packet 64+16 start"},
                      {"FW0050ok", "packet 80+16 start"},
                      {"FW0050ok", "packet 96+4 start"},
                      {"FW0000ok", "close start"}},
                     State::Closing,
                     4},
        TransferCase{"one late answer to a packet sent again is not taken for the next packet",
                     40,
                     {{"start", "packet 0+16 start"},
                      {"timeout", "packet 0+16 start"},
                      {"FW0000ok", "packet 16+16 start"},
                      {"FW0000ok", "nothing keep"},
                      {"FW0000err", "packet 16+16 start"},
                      {"FW0010ok", "packet 32+8 start"},
                      {"FW0010ok", "nothing keep"},
                      {"FW0020ok", "close start"},
                      {"FW0010ok", "nothing keep"}, // no second closing request
                      {"FR", "nothing stop"}},
                     State::Finished,
                     2},
        // A device that names the packet it expects next: after a repeat the
        // next packet waits for the answer to the other copy.
        TransferCase{"answers naming the next packet wait for every copy's answer after a repeat",
                     48,
                     {{"start", "packet 0+16 start"},
                      {"timeout", "packet 0+16 start"},
                      {"FW0010ok", "nothing start"},
                      {"FW0010ok", "packet 16+16 start"},
                      {"FW0020ok", "packet 32+16 start"},
                      {"FW0030ok", "close start"}},
                     State::Closing,
                     1},
        // A device that names no packet, slow to store 0000: it gets it three
        // times and answers every copy, then refuses 0010. Taken for 0010's and
        // 0020's answers, the late ones would move the window past 0010, which
        // the device would then refuse for ever.
        TransferCase{"answers naming no packet after repeats are each waited for, then the next packet goes",
                     48,
                     {{"start", "packet 0+16 start"},
                      {"timeout", "packet 0+16 start"},
                      {"timeout", "packet 0+16 start"},
                      {"FWok", "nothing start"},
                      {"FWok", "nothing keep"},
                      {"FWok", "packet 16+16 start"},
                      {"FWerr", "packet 16+16 start"},
                      {"FWok", "packet 32+16 start"},
                      {"FWok", "close start"}},
                     State::Closing,
                     3},
        TransferCase{"a copy whose answer was lost is waited for one time-out",
                     48,
                     {{"start", "packet 0+16 start"},
                      {"timeout", "packet 0+16 start"},
                      {"FWok", "nothing start"},
                      {"timeout", "packet 16+16 start"},
                      {"FWok", "packet 32+16 start"}},
                     State::Sending,
                     1},
        // A device slow to store 0000 gets it three times and answers every
        // copy; it refuses 0010, which must go out again rather than 0020.
        TransferCase{"late answers to a packet sent three times are ignored, one for each copy",
                     48,
                     {{"start", "packet 0+16 start"},
                      {"timeout", "packet 0+16 start"},
                      {"timeout", "packet 0+16 start"},
                      {"FW0000ok", "packet 16+16 start"},
                      {"FW0000ok", "nothing keep"},
                      {"FW0000ok", "nothing keep"},
                      {"FW0010err", "packet 16+16 start"},
                      {"FW0010ok", "packet 32+16 start"},
                      {"FW0020ok", "close start"},
                      {"FR", "nothing stop"}},
                     State::Finished,
                     3},
        // Each copy is answered once at most: answers naming 0000 beyond its
        // copies are no late answers, and are judged by their ending.
        TransferCase{"answers naming a packet while it was in flight leave fewer to ignore",
                     48,
                     {{"start", "packet 0+16 start"},
                      {"timeout", "packet 0+16 start"},
                      {"FW0000err", "packet 0+16 start"},
                      {"FW0000ok", "packet 16+16 start"},
                      {"FW0000ok", "nothing keep"},
                      {"FW0000ok", "packet 32+16 start"}},
                     State::Sending,
                     2},
        // A device that names the packet before the one it answers: each of
        // its answers ignored costs one time-out, and no more are ignored
        // than the copies of 0000 could bring.
        TransferCase{"ignored answers cost a time-out each and end with the copies",
                     48,
                     {{"start", "packet 0+16 start"},
                      {"timeout", "packet 0+16 start"},
                      {"timeout", "packet 0+16 start"},
                      {"FW0000ok", "packet 16+16 start"},
                      {"FW0000ok", "nothing keep"},
                      {"timeout", "packet 16+16 start"},
                      {"FW0000ok", "nothing keep"},
                      {"timeout", "packet 16+16 start"},
                      {"FW0000ok", "nothing start"},
                      {"timeout", "packet 32+16 start"},
                      {"FW0010ok", "close start"}},
                     State::Closing,
                     4},
        // The last packet sent three times: its late answers, in any form,
        // meet the closing request in flight, which they do not repeat.
        TransferCase{"late answers to the last packet bring no second closing request",
                     20,
                     {{"start", "packet 0+16 start"},
                      {"ok", "packet 16+4 start"},
                      {"timeout", "packet 16+4 start"},
                      {"timeout", "packet 16+4 start"},
                      {"FW0010ok", "close start"},
                      {"FW0010ok", "nothing keep"},
                      {"FWerr", "nothing keep"},
                      {"timeout", "packet 16+4 start"},
                      {"FW0010ok", "close start"},
                      {"FR", "nothing stop"}},
                     State::Finished,
                     3},
        // An unanswered closing request: the last packet goes out twice and a
        // late answer to the first copy brings the closing request; the
        // second copy's answer then does not.
        TransferCase{"the answer to a repeat in closing overtaken by a late one is ignored",
                     20,
                     {{"start", "packet 0+16 start"},
                      {"ok", "packet 16+4 start"},
                      {"ok", "close start"},
                      {"timeout", "packet 16+4 start"},
                      {"timeout", "packet 16+4 start"},
                      {"FW0010ok", "close start"},
                      {"FW0010ok", "nothing keep"},
                      {"FR", "nothing stop"}},
                     State::Finished,
                     2},
        // The link goes: nothing goes out, time-outs and answers included,
        // until the device is back; then the packet in hand goes out again.
        TransferCase{"a lost link pauses the update until the same model is back",
                     48,
                     {{"start", "packet 0+16 start"},
                      {"ok", "packet 16+16 start"},
                      {"lost", "nothing stop"},
                      {"lost", "nothing keep"},
                      {"timeout", "nothing keep"},
                      {"ok", "nothing keep"},
                      {"back", "packet 16+16 start"},
                      {"back", "nothing keep"},
                      {"ok", "packet 32+16 start"}},
                     State::Sending,
                     1},
        TransferCase{"another model after a lost link stops the update and gets nothing",
                     48,
                     {{"start", "packet 0+16 start"},
                      {"lost", "nothing stop"},
                      {"other", "nothing stop"},
                      {"timeout", "nothing stop"},
                      {"ok", "nothing stop"},
                      {"start", "packet 0+16 start"}},
                     State::Sending,
                     0},
        // Accepted while the answer to another copy was awaited: the next
        // packet is the one in hand when the device is back.
        TransferCase{"a link lost while an answer is awaited goes on with the next packet",
                     48,
                     {{"start", "packet 0+16 start"},
                      {"timeout", "packet 0+16 start"},
                      {"FWok", "nothing start"},
                      {"lost", "nothing stop"},
                      {"back", "packet 16+16 start"},
                      {"ok", "packet 32+16 start"}},
                     State::Sending,
                     1},
        TransferCase{"a link lost after the closing request repeats the last packet, then closes",
                     20,
                     {{"start", "packet 0+16 start"},
                      {"ok", "packet 16+4 start"},
                      {"ok", "close start"},
                      {"lost", "nothing stop"},
                      {"FR", "nothing keep"},
                      {"back", "packet 16+4 start"},
                      {"ok", "close start"},
                      {"FR", "nothing stop"}},
                     State::Finished,
                     1}),
    CaseName());

// A device that restarted in the middle of an update waits for a whole image
// and refuses every other packet: the update stops rather than repeat it for
// ever, and can be started again.
TEST(FirmwareTransfer, APacketRefusedTimeAfterTimeStopsTheUpdate)
{
    FirmwareTransfer transfer;
    transfer.Start(48);
    // With the first packet accepted, the refused one lies at offset 16, and its address 0x0010
    // can be told from a plain 0 further down.
    transfer.OnAcknowledgement(true);
    // Runs kMostRefusals - 1 times: each of these refusals still brings a repeat, and the next
    // one, after the loop, stops the update.
    for (unsigned refusal = 1; refusal < FirmwareTransfer::kMostRefusals; ++refusal)
    {
        ASSERT_EQ(Describe(transfer.OnAcknowledgement(false)), "packet 16+16 start") << refusal;
        // Time-outs mixed in must neither clear the count of refusals nor add to it. Cleared, the
        // refusal after the loop would bring another repeat; added to, the update would stop
        // before the loop ends.
        if (refusal % 3 == 0)
        {
            ASSERT_EQ(Describe(transfer.OnTimeout()), "packet 16+16 start") << "time-outs between refusals";
        }
    }
    EXPECT_EQ(Describe(transfer.OnAcknowledgement(false)), "nothing stop");
    EXPECT_EQ(transfer.GetState(), State::Stopped);
    EXPECT_EQ(transfer.WhyStopped(), FirmwareTransfer::StopReason::KeepsRefusing);
    EXPECT_EQ(transfer.PacketAddress(), 0x0010);
    // A time-out that arrives after the stop must not bring the packet back; the step just asks
    // once more for the timer to stop.
    EXPECT_EQ(Describe(transfer.OnTimeout()), "nothing stop");

    // Start works straight from Stopped and begins at offset 0, without the cancel that a finished
    // transfer needs first. It clears the stop reason too.
    EXPECT_EQ(Describe(transfer.Start(48)), "packet 0+16 start");
    EXPECT_EQ(transfer.WhyStopped(), FirmwareTransfer::StopReason::None);
    // Refusals of one packet do not add up with another's.
    for (unsigned refusal = 1; refusal < FirmwareTransfer::kMostRefusals; ++refusal)
        transfer.OnAcknowledgement(false);
    // Every copy of the first packet has had its answer by now, so none is waited for and the next
    // packet goes at once.
    EXPECT_EQ(Describe(transfer.OnAcknowledgement(true)), "packet 16+16 start");
    // If the count carried over, this refusal would be number kMostRefusals and stop the update;
    // the repeat shows that accepting a packet sets it back.
    EXPECT_EQ(Describe(transfer.OnAcknowledgement(false)), "packet 16+16 start");
}

TEST(FirmwareTransfer, AddressWrapsAt65536)
{
    FirmwareTransfer transfer;
    // The 20 bytes past 65536 leave two packets after the wrap: 16 bytes at offset 65536 and 4 at
    // 65552.
    FirmwareStep step = transfer.Start(65536 + 20);
    // Each acceptance moves on by 16 bytes, so 4096 of them bring the offset to 65536.
    while (step.offset < 65536)
        step = transfer.OnAcknowledgement(true);
    EXPECT_EQ(step.offset, 65536u);
    // The offset keeps its full value while the address has 16 bits: 65536 is 0x10000, of which
    // 0x0000 is left.
    EXPECT_EQ(step.Address(), 0x0000);
    // This call accepts the packet at 65536 and returns the one at 65552, which is 0x10010 cut
    // down to 0x0010.
    EXPECT_EQ(transfer.OnAcknowledgement(true).Address(), 0x0010);
    // Accepting the last 4 bytes leaves nothing to send but the closing request. It has to happen
    // before the next check, which counts those bytes as acknowledged.
    EXPECT_EQ(transfer.OnAcknowledgement(true).send, FirmwareStep::Send::ClosingRequest);
    EXPECT_EQ(transfer.BytesAcknowledged(), 65536u + 20);
}

TEST(FirmwareAcknowledgement, ReadsTheEndingAndAnyAddressBeforeIt)
{
    struct Case
    {
        const char* value;
        // No address is not the same as 0x0000, which is a real packet's: an answer without one
        // must not be taken as naming the first packet.
        std::optional<std::uint16_t> address;
        bool accepted;
    };
    // The first four characters are an address only if all are hex digits, in either case:
    // "00G0ok" and " 010ok" give none, though a lenient number parser would skip the space. The
    // ending is judged separately and must be a lower-case ok, so "0010OK" and a bare "0010" give
    // the address with a refusal, and "ok" alone is accepted without an address. An empty value
    // counts as a refusal.
    const Case cases[] = {
        {"0010ok", 0x0010, true},        {"00A0err", 0x00A0, false},    {"ffFFok", 0xFFFF, true},
        {"0010", 0x0010, false},         {"ok", std::nullopt, true},    {"00G0ok", std::nullopt, true},
        {" 010ok", std::nullopt, true},  {"", std::nullopt, false},     {"NAK", std::nullopt, false},
        {"0010OK", 0x0010, false},
    };
    for (const Case& c : cases)
    {
        const FirmwareAcknowledgement answer = ReadFirmwareAcknowledgement(c.value);
        EXPECT_EQ(answer.address, c.address) << c.value;
        EXPECT_EQ(answer.accepted, c.accepted) << c.value;
    }
}

TEST(FirmwarePacket, FramesTheDevicesExamples)
{
    std::vector<unsigned char> counting(16);
    for (unsigned i = 0; i < counting.size(); ++i)
        counting[i] = static_cast<unsigned char>(i);
    // After FW come four digits of address, 32 of data, two of checksum and a carriage return. The
    // checksum brings the sum of address and data to a multiple of 256: the bytes 0 to 15 add up
    // to 0x78, with 0x10 from the address that is 0x88, and 0x100 - 0x88 is 0x78. That it equals
    // the sum of the data is a coincidence of this example.
    EXPECT_EQ(FirmwarePacket(0x0010, counting.data(), 16),
              "FW0010000102030405060708090A0B0C0D0E0F78\r");
    const unsigned char three[] = {0xAA, 0xBB, 0xCC};
    // A short packet is filled with zeros to 16 bytes: 3 given and 13 added, the 26 digits here.
    // The zeros leave the sum alone: 0x20 + 0xAA + 0xBB + 0xCC is 0x251, and 0xAF takes it to
    // 0x300.
    EXPECT_EQ(FirmwarePacket(0x0020, three, 3), "FW0020AABBCC" + std::string(26, '0') + "AF\r");
}
} // namespace

namespace
{
TEST(FirmwareGaugeScale, NeverPassesItsRangeAndReachesItWithTheWholeFile)
{
    // The sizes run from a handful of bytes through the largest signed 32-bit value to two beyond
    // it, where a range counted in bytes would no longer fit such an integer.
    for (const std::uint64_t size : {std::uint64_t{10}, std::uint64_t{0x7fffffff},
                                     std::uint64_t{3} << 30, std::uint64_t{1} << 40})
    {
        const FirmwareGaugeScale scale = FirmwareGaugeScale::For(size);
        EXPECT_GT(scale.range, 0) << size;
        EXPECT_EQ(scale.ValueFor(0), 0) << size;
        // Half the file has to stay below the end, or the gauge would look full long before
        // everything is sent.
        EXPECT_LT(scale.ValueFor(size / 2), scale.range) << size;
        EXPECT_EQ(scale.ValueFor(size), scale.range) << size;
        // A count beyond the size, here by one full packet, is held at the range instead of
        // running past it.
        EXPECT_EQ(scale.ValueFor(size + 16), scale.range) << size;
    }
}
} // namespace
