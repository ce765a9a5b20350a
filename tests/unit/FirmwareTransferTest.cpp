#include "firmware/FirmwareAcknowledgement.h"
#include "firmware/FirmwarePacket.h"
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
        text = "packet " + std::to_string(step.offset) + "+" + std::to_string(step.length);
        break;
    case FirmwareStep::Send::ClosingRequest: text = "close"; break;
    case FirmwareStep::Send::Nothing: text = "nothing"; break;
    }
    switch (step.timer)
    {
    case FirmwareStep::Timer::Start: return text + " start";
    case FirmwareStep::Timer::Stop: return text + " stop";
    case FirmwareStep::Timer::Keep: break;
    }
    return text + " keep";
}

FirmwareStep Feed(FirmwareTransfer& transfer, const std::string& event, std::uint64_t fileSize)
{
    if (event == "start")
        return transfer.Start(fileSize);
    if (event == "ok" || event == "refused")
        return transfer.OnAcknowledgement(event == "ok");
    // "ok@0010": an answer naming the packet at address 0010.
    if (event.size() > 5 && event[event.size() - 5] == '@')
        return transfer.OnAcknowledgement(
            static_cast<std::uint16_t>(std::stoul(event.substr(event.size() - 4), nullptr, 16)),
            event.compare(0, 3, "ok@") == 0);
    if (event == "timeout")
        return transfer.OnTimeout();
    if (event == "FR")
        return transfer.OnClosingAnswer();
    if (event == "cancel")
        return transfer.OnCancel();
    ADD_FAILURE() << "unknown event " << event;
    return {};
}

struct TransferCase
{
    const char* name;
    std::uint64_t fileSize;
    std::vector<std::pair<std::string, std::string>> events; // event, what the window does
    FirmwareTransfer::State end;
    unsigned repeats;
};

void PrintTo(const TransferCase& c, std::ostream* out) { *out << c.name; }

class FirmwareTransferTable : public ::testing::TestWithParam<TransferCase>
{
};

TEST_P(FirmwareTransferTable, SaysWhatToSendAfterEachEvent)
{
    const TransferCase& c = GetParam();
    FirmwareTransfer transfer;
    for (const auto& [event, expected] : c.events)
        EXPECT_EQ(Describe(Feed(transfer, event, c.fileSize)), expected) << "after " << event;
    EXPECT_EQ(transfer.GetState(), c.end);
    EXPECT_EQ(transfer.Repeats(), c.repeats);
}

using State = FirmwareTransfer::State;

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
                      {"ok", "packet 16+16 start"},
                      {"refused", "packet 16+16 start"},
                      {"timeout", "packet 16+16 start"},
                      {"ok", "packet 32+8 start"},
                      {"timeout", "packet 32+8 start"},
                      {"ok", "close start"}},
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
                      {"refused@0010", "close start"},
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
        TransferCase{"a late answer to a packet sent again is not taken for the next packet",
                     40,
                     {{"start", "packet 0+16 start"},
                      {"timeout", "packet 0+16 start"},
                      {"ok@0000", "packet 16+16 start"},
                      {"ok@0000", "nothing keep"},
                      {"refused@0000", "nothing keep"},
                      {"timeout", "packet 16+16 start"},
                      {"ok@0010", "packet 32+8 start"},
                      {"ok@0020", "close start"},
                      {"ok@0010", "nothing keep"},
                      {"FR", "nothing stop"}},
                     State::Finished,
                     2}),
    CaseName());

TEST(FirmwareTransfer, AddressWrapsAt65536)
{
    FirmwareTransfer transfer;
    FirmwareStep step = transfer.Start(65536 + 20);
    while (step.offset < 65536)
        step = transfer.OnAcknowledgement(true);
    EXPECT_EQ(step.offset, 65536u);
    EXPECT_EQ(step.Address(), 0x0000);
    EXPECT_EQ(transfer.OnAcknowledgement(true).Address(), 0x0010);
    EXPECT_EQ(transfer.OnAcknowledgement(true).send, FirmwareStep::Send::ClosingRequest);
    EXPECT_EQ(transfer.BytesAcknowledged(), 65536u + 20);
}

TEST(FirmwareAcknowledgement, NamesThePacketItAnswers)
{
    struct Case
    {
        const char* value;
        std::optional<std::uint16_t> address;
        bool accepted;
    };
    const Case cases[] = {
        {"0010ok", 0x0010, true},   {"00A0err", 0x00A0, false}, {"ffFFok", 0xFFFF, true},
        {"0010", 0x0010, false},    {"ok", std::nullopt, false}, {"00G0ok", std::nullopt, false},
        {" 010ok", std::nullopt, false}, {"", std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        const std::optional<FirmwareAcknowledgement> ack = ReadFirmwareAcknowledgement(c.value);
        ASSERT_EQ(ack.has_value(), c.address.has_value()) << c.value;
        if (!ack)
            continue;
        EXPECT_EQ(ack->address, *c.address) << c.value;
        EXPECT_EQ(ack->accepted, c.accepted) << c.value;
    }
}

TEST(FirmwarePacket, FramesTheDevicesExamples)
{
    std::vector<unsigned char> counting(16);
    for (unsigned i = 0; i < counting.size(); ++i)
        counting[i] = static_cast<unsigned char>(i);
    EXPECT_EQ(FirmwarePacket(0x0010, counting.data(), 16),
              "FW0010000102030405060708090A0B0C0D0E0F78\r");
    const unsigned char three[] = {0xAA, 0xBB, 0xCC};
    EXPECT_EQ(FirmwarePacket(0x0020, three, 3), "FW0020AABBCC" + std::string(26, '0') + "AF\r");
}
} // namespace

namespace
{
TEST(FirmwareGaugeScale, NeverPassesItsRangeAndReachesItWithTheWholeFile)
{
    for (const std::uint64_t size : {std::uint64_t{10}, std::uint64_t{0x7fffffff},
                                     std::uint64_t{3} << 30, std::uint64_t{1} << 40})
    {
        const FirmwareGaugeScale scale = FirmwareGaugeScale::For(size);
        EXPECT_GT(scale.range, 0) << size;
        EXPECT_EQ(scale.ValueFor(0), 0) << size;
        EXPECT_LT(scale.ValueFor(size / 2), scale.range) << size;
        EXPECT_EQ(scale.ValueFor(size), scale.range) << size;
        EXPECT_EQ(scale.ValueFor(size + 16), scale.range) << size;
    }
}
} // namespace
