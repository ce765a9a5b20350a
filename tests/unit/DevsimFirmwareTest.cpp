// The simulator receiving a firmware update: which packets it stores, what it
// answers, what a noisy line does, and where the image it rebuilds ends.

#include "tests/unit/DevsimProcess.h"
#include "tools/device/FirmwareReceiver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using devsim::FirmwareFaults;
using devsim::FirmwareReceiver;

namespace
{

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kPacketBytes = 16;

std::string Hex(unsigned value, int digits)
{
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// A packet request as the window builds it: a short packet filled with '0'
// characters, the checksum over the bytes actually sent.
std::string Packet(std::uint16_t address, const Bytes& data)
{
    unsigned sum = (address >> 8) + (address & 0xFFu);
    std::string packet = "FW" + Hex(address, 4);
    for (std::uint8_t byte : data)
    {
        packet += Hex(byte, 2);
        sum += byte;
    }
    packet.append(2 * (kPacketBytes - data.size()), '0');
    return packet + Hex((256 - sum % 256) % 256, 2);
}

Bytes Filled(std::uint8_t value)
{
    return Bytes(kPacketBytes, value);
}

Bytes Joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A firmware file: the header with fw_len, then bytes that are never zero,
// except the last `trailingZeros`.
Bytes File(std::size_t size, std::uint32_t fwLen, std::size_t trailingZeros = 0)
{
    Bytes file(size);
    for (std::size_t i = 0; i < size; ++i)
        file[i] = static_cast<std::uint8_t>(i % 251 + 1);
    const std::uint8_t header[10] = {static_cast<std::uint8_t>(fwLen), static_cast<std::uint8_t>(fwLen >> 8),
                                     static_cast<std::uint8_t>(fwLen >> 16), static_cast<std::uint8_t>(fwLen >> 24),
                                     0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE};
    for (std::size_t i = 0; i < 10 && i < size; ++i)
        file[i] = header[i];
    for (std::size_t i = size - trailingZeros; i < size; ++i)
        file[i] = 0;
    return file;
}

Bytes PacketAt(const Bytes& file, std::size_t offset)
{
    return Bytes(file.begin() + static_cast<long>(offset),
                 file.begin() + static_cast<long>(std::min(file.size(), offset + kPacketBytes)));
}

bool Accepted(const std::optional<std::string>& answer)
{
    return answer && answer->size() >= 2 && answer->compare(answer->size() - 2, 2, "ok") == 0;
}

// Sends the file as the window does, each packet again until the device takes
// it; gives the number of packet requests written.
int SendLikeTheWindow(FirmwareReceiver& receiver, const Bytes& file)
{
    int requests = 0;
    for (std::size_t offset = 0; offset < file.size(); offset += kPacketBytes)
    {
        const std::string packet = Packet(static_cast<std::uint16_t>(offset & 0xFFFF), PacketAt(file, offset));
        int tries = 1;
        while (!Accepted(receiver.Receive(packet)))
            if (++tries > 100)
            {
                ADD_FAILURE() << "packet at " << offset << " never accepted";
                break;
            }
        requests += tries;
    }
    return requests;
}

// Packets whose data never ends in zeros, so that the image comes back whole
// and the cases below are about the address sequence alone.
const Bytes A = Filled(0xA1), B = Filled(0xB2), C = Filled(0xC3), D = Filled(0xD4), E = Filled(0xE5);

struct Step
{
    std::string request;
    std::optional<std::string> answer; // nothing: the device stays silent
};

struct SequenceCase
{
    const char* name;
    FirmwareFaults faults;
    std::vector<Step> steps;
    Bytes image; // after the closing request
};

void PrintTo(const SequenceCase& c, std::ostream* out)
{
    *out << c.name;
}

class DevsimFirmwareSequence : public ::testing::TestWithParam<SequenceCase>
{
};

TEST_P(DevsimFirmwareSequence, AnswersEachPacketAndKeepsWhatItAccepted)
{
    const SequenceCase& c = GetParam();
    FirmwareReceiver receiver(c.faults);
    for (std::size_t i = 0; i < c.steps.size(); ++i)
        EXPECT_EQ(receiver.Receive(c.steps[i].request), c.steps[i].answer) << "step " << i + 1;
    EXPECT_EQ(receiver.Finish(), c.image);
}

const std::string kZeroFill(26, '0');

INSTANTIATE_TEST_SUITE_P(
    Cases, DevsimFirmwareSequence,
    ::testing::Values(
        SequenceCase{"in_order", {}, {{Packet(0x00, A), "FW0000ok"}, {Packet(0x10, B), "FW0010ok"}}, Joined({A, B})},
        SequenceCase{"packets_as_the_window_writes_them",
                     {},
                     {{Packet(0x00, A), "FW0000ok"},
                      {"FW0010000102030405060708090A0B0C0D0E0F78", "FW0010ok"},
                      {"FW0020AABBCC" + kZeroFill + "AF", "FW0020ok"}},
                     Joined({A, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {0xAA, 0xBB, 0xCC}})},
        SequenceCase{"repeat_of_the_last_packet_replaces_it",
                     {},
                     {{Packet(0x00, A), "FW0000ok"}, {Packet(0x10, B), "FW0010ok"}, {Packet(0x10, C), "FW0010ok"}},
                     Joined({A, C})},
        SequenceCase{"repeat_of_the_first_packet", {}, {{Packet(0x00, A), "FW0000ok"}, {Packet(0x00, B), "FW0000ok"}}, B},
        SequenceCase{"skipped_packet_refused",
                     {},
                     {{Packet(0x00, A), "FW0000ok"}, {Packet(0x20, B), "FW0020err"}, {Packet(0x10, C), "FW0010ok"}},
                     Joined({A, C})},
        SequenceCase{"packet_before_the_last_refused",
                     {},
                     {{Packet(0x00, A), "FW0000ok"},
                      {Packet(0x10, B), "FW0010ok"},
                      {Packet(0x20, C), "FW0020ok"},
                      {Packet(0x10, D), "FW0010err"}},
                     Joined({A, B, C})},
        SequenceCase{"first_packet_missing_refused", {}, {{Packet(0x10, A), "FW0010err"}}, {}},
        SequenceCase{"address_zero_starts_over",
                     {},
                     {{Packet(0x00, A), "FW0000ok"},
                      {Packet(0x10, B), "FW0010ok"},
                      {Packet(0x20, C), "FW0020ok"},
                      {Packet(0x00, D), "FW0000ok"},
                      {Packet(0x10, E), "FW0010ok"}},
                     Joined({D, E})},
        SequenceCase{"wrong_checksum_stores_nothing",
                     {},
                     {{Packet(0x00, A), "FW0000ok"},
                      {Packet(0x10, B).substr(0, 38) + "00", "FW0010err"},
                      {Packet(0x20, C), "FW0020err"},
                      {Packet(0x10, C), "FW0010ok"}},
                     Joined({A, C})},
        SequenceCase{"malformed_packets_refused_or_ignored",
                     {},
                     {{Packet(0x00, A), "FW0000ok"},
                      {Packet(0x10, B).substr(0, 39), "FW0010err"},
                      {Packet(0x10, B) + "0", "FW0010err"},
                      {"FW0010G" + Packet(0x10, B).substr(7), "FW0010err"},
                      {"FW00G0" + Packet(0x10, B).substr(6), std::nullopt},
                      {"FW", std::nullopt}},
                     A},
        SequenceCase{"refused_by_the_line_stores_nothing",
                     {2, 0},
                     {{Packet(0x00, A), "FW0000ok"},
                      {Packet(0x10, B), "FW0010err"},
                      {Packet(0x20, C), "FW0020err"}, // 0010 never arrived
                      {Packet(0x10, B), "FW0010err"},
                      {Packet(0x10, B), "FW0010ok"}},
                     Joined({A, B})},
        SequenceCase{"lost_on_the_line_stores_nothing",
                     {0, 2},
                     {{Packet(0x00, A), "FW0000ok"},
                      {Packet(0x10, B), std::nullopt},
                      {Packet(0x20, C), "FW0020err"},
                      {Packet(0x10, B), std::nullopt},
                      {Packet(0x10, B), "FW0010ok"}},
                     Joined({A, B})},
        SequenceCase{"silence_wins_over_refusal",
                     {2, 3},
                     {{Packet(0x00, A), "FW0000ok"},
                      {Packet(0x10, B), "FW0010err"},
                      {Packet(0x10, B), std::nullopt},
                      {Packet(0x10, B), "FW0010err"},
                      {Packet(0x10, B), "FW0010ok"},
                      {Packet(0x20, C), std::nullopt}, // the sixth: both
                      {Packet(0x20, C), "FW0020ok"}},
                     Joined({A, B, C})}),
    [](const auto& info) { return std::string(info.param.name); });

struct LengthCase
{
    const char* name;
    Bytes file;
    std::size_t imageSize; // the file cut or filled with zeros to this size
};

void PrintTo(const LengthCase& c, std::ostream* out)
{
    *out << c.name;
}

class DevsimFirmwareLength : public ::testing::TestWithParam<LengthCase>
{
};

TEST_P(DevsimFirmwareLength, TheImageEndsWhereTheFileDid)
{
    const LengthCase& c = GetParam();
    FirmwareReceiver receiver;
    SendLikeTheWindow(receiver, c.file);
    Bytes expected = c.file;
    expected.resize(c.imageSize);
    EXPECT_EQ(receiver.Finish(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DevsimFirmwareLength,
    ::testing::Values(
        LengthCase{"fw_len_inside_the_last_packet_keeps_zeros_that_end_the_file", File(37, 37, 3), 37},
        LengthCase{"fw_len_at_the_end_of_a_full_last_packet", File(48, 48, 2), 48},
        LengthCase{"file_shorter_than_one_packet", File(12, 12, 2), 12},
        LengthCase{"fw_len_beyond_what_came_drops_the_fill", File(37, 1000), 37},
        LengthCase{"fw_len_before_the_last_packet_drops_the_fill", File(37, 20), 37},
        LengthCase{"fw_len_at_the_start_of_the_last_packet_drops_the_fill", File(37, 32), 37},
        LengthCase{"without_fw_len_zeros_that_end_the_file_are_taken_for_fill", File(37, 0, 3), 34},
        LengthCase{"only_the_last_packet_loses_zeros", File(48, 0, 20), 32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DevsimFirmware, AddressesWrapAfter64KiBAndTheImageStaysWhole)
{
    // Bytes that differ between the first and the second 64 KiB, so that a
    // packet at wrapped address 0000 taken for a new start would show.
    Bytes file = File(65536 + 40, 65536 + 40);
    for (std::size_t i = 65536; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(0x80 | i);
    FirmwareReceiver receiver;
    EXPECT_EQ(SendLikeTheWindow(receiver, file), 4099);
    EXPECT_EQ(receiver.Finish(), file);
}

TEST(DevsimFirmware, AWindowThatRepeatsGetsTheWholeFileThroughANoisyLine)
{
    const Bytes file = File(1000, 1000, 5);
    for (const FirmwareFaults faults : {FirmwareFaults{3, 5}, FirmwareFaults{2, 3}, FirmwareFaults{4, 0}})
    {
        FirmwareReceiver receiver(faults);
        EXPECT_GT(SendLikeTheWindow(receiver, file), 63);
        EXPECT_EQ(receiver.Finish(), file) << faults.refuseEvery << "/" << faults.silentEvery;
    }
}

// The same packets, the third refused by the line, answered in each form.
TEST(DevsimFirmware, AnswersInTheFormChosen)
{
    using devsim::FirmwareAnswerForm;
    struct Case
    {
        FirmwareAnswerForm form;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {FirmwareAnswerForm::Address, {"FW0000ok", "FW0010ok", "FW0010err", "FW0010ok"}},
        {FirmwareAnswerForm::Bare, {"FWok", "FWok", "FWerr", "FWok"}},
        {FirmwareAnswerForm::NextAddress, {"FW0010ok", "FW0020ok", "FW0010err", "FW0020ok"}},
        {FirmwareAnswerForm::Word, {"FW0000ok", "FW0010ok", "FWNAK", "FW0010ok"}},
    };
    for (const Case& c : cases)
    {
        FirmwareReceiver receiver(FirmwareFaults{3, 0}, c.form);
        std::vector<std::string> answers;
        for (const std::string& request : {Packet(0x00, A), Packet(0x10, B), Packet(0x10, B), Packet(0x10, B)})
            answers.push_back(receiver.Receive(request).value_or("(silent)"));
        EXPECT_EQ(answers, c.answers) << c.answers.front();
        EXPECT_EQ(receiver.Finish(), Joined({A, B}));
    }
}

TEST(DevsimFirmware, TheClosingRequestEndsTheUpdate)
{
    FirmwareReceiver receiver;
    EXPECT_TRUE(receiver.Finish().empty()) << "nothing received";

    ASSERT_EQ(receiver.Receive(Packet(0x00, A)), "FW0000ok");
    ASSERT_EQ(receiver.Receive(Packet(0x10, B)), "FW0010ok");
    EXPECT_EQ(receiver.Finish(), Joined({A, B}));
    EXPECT_TRUE(receiver.Finish().empty());
    EXPECT_EQ(receiver.Receive(Packet(0x20, C)), "FW0020err") << "the next update starts at 0000";
    EXPECT_EQ(receiver.Receive(Packet(0x10, C)), "FW0010err");
}

Bytes FileContents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

class DevsimFirmwareOnThePort : public DevsimProcess
{
protected:
    // Waits for the hang-up the tool sees when the device goes away.
    static bool HungUp(int fd)
    {
        pollfd p{fd, 0, 0};
        const auto deadline = Clock::now() + 2s;
        while (!(p.revents & POLLHUP) && Clock::now() < deadline)
            poll(&p, 1, 50);
        return p.revents & POLLHUP;
    }
};

TEST_F(DevsimFirmwareOnThePort, TakesAnUpdateThroughANoisyLineWritesItWholeAndRestarts)
{
    const std::string imagePath = m_dir + "/firmware.bin";
    Start({"--firmware-image", imagePath, "--refuse-every", "3", "--silent-every", "5"});
    ASSERT_FALSE(StdoutLine().empty());
    const int fd = OpenPort();
    ASSERT_GE(fd, 0);

    // Seven packets, the last one short and ending in zeros that only fw_len
    // tells apart from the fill.
    const Bytes image = File(100, 100, 3);
    int requests = 0;
    for (std::size_t offset = 0; offset < image.size(); offset += kPacketBytes)
    {
        const std::string packet = Packet(static_cast<std::uint16_t>(offset), PacketAt(image, offset));
        const std::string accepted = packet.substr(0, 6) + "ok\r\n";
        const std::string refused = packet.substr(0, 6) + "err\r\n";
        for (std::string answer; answer != accepted; ++requests)
        {
            ASSERT_LT(requests, 50);
            Write(fd, packet + "\r");
            // The window waits a second for an answer; an unpaced simulator needs far less.
            answer = ReadUntil(fd, Contains("\r\n"), 200ms);
            ASSERT_TRUE(answer.empty() || answer == refused || answer == accepted) << answer;
        }
    }
    EXPECT_EQ(requests, 13) << "every third packet refused, every fifth unanswered";

    Write(fd, "FR\r");
    // A busy window reads late; the device waits for it before going away.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(ReadUntil(fd, Contains("\r\n")), "FR\r\n");
    EXPECT_EQ(FileContents(imagePath), image) << "written whole before the answer";

    ASSERT_TRUE(HungUp(fd));
    const auto goneAt = Clock::now();
    EXPECT_FALSE(PortExists());
    ASSERT_TRUE(WaitForPort(true, 3000ms)) << "the same path comes back";
    EXPECT_GE(Clock::now() - goneAt, 300ms) << "a restart takes a moment";
    EXPECT_EQ(StdoutLine(), "marrowby-devsim: wrote 100 bytes of firmware to " + imagePath);
    EXPECT_EQ(StdoutLine(), "marrowby-devsim: restarting after the firmware update");
    EXPECT_EQ(StdoutLine(), "marrowby-devsim: unplugged from " + m_port);
    EXPECT_EQ(StdoutLine().rfind("marrowby-devsim: Stornavelquin on /dev/pts/", 0), 0u);

    std::ifstream log(m_log);
    std::vector<std::string> logged;
    for (std::string line; std::getline(log, line);)
        logged.push_back(line);
    ASSERT_EQ(logged.size(), 14u);
    EXPECT_EQ(logged.back(), "FR");

    // A closing request with nothing received restarts all the same and leaves
    // the image of the last update alone.
    const int again = OpenPort();
    ASSERT_GE(again, 0);
    Write(again, "ID\rFR\r");
    EXPECT_EQ(ReadUntil(again, Contains("FR\r\n")), "IDStornavelquin v. 2.3\r\nFR\r\n");
    EXPECT_TRUE(HungUp(again));
    EXPECT_EQ(StdoutLine(), "marrowby-devsim: firmware update closed without packets; nothing written");
    EXPECT_EQ(FileContents(imagePath), image);
    EXPECT_TRUE(WaitForPort(true, 3000ms));
}

} // namespace
