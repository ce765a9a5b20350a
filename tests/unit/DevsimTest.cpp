// Tests of the device simulator: its request handling and reports as plain
// functions, and the real binary on a pseudo-terminal.

#include <gtest/gtest.h>

#include "tests/unit/DevsimProcess.h"
#include "tools/device/DeviceState.h"
#include "tools/device/RequestHandler.h"
#include "tools/device/StatusReport.h"
#include "tools/LineReader.h"
#include "tools/PacedWriter.h"
#include "tools/Squawker.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <poll.h>
#include <sstream>
#include "tests/support/FixedClock.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace devsim;
using namespace std::chrono_literals;

namespace
{

// The power-up time equals the default pcNow of Send, so an untouched clock reads the same moment
// back, as the RD150324120000 row expects. The version given here is the one the ID answers end
// in.
DeviceState FreshDevice(Model model)
{
    return DeviceState::PoweredUp(model, "2.3", FixedPcNow());
}

// Builds a new RequestHandler for each call, so whatever must outlast a request, such as a stored
// setting or the squawking flag, has to live in the DeviceState passed by reference. A later pcNow
// lets a test move time on without waiting.
std::vector<std::string> Send(DeviceState& state, const std::string& request,
                              std::time_t pcNow = FixedPcNow())
{
    return RequestHandler(state).Handle(request, pcNow);
}

std::string Report(const DeviceState& state, const std::string& key)
{
    return ReportLine(state, key, FixedPcNow()).value_or("<none>");
}

// Lower-case digits are refused, and so is empty text, so a missing field cannot pass as hex. The
// cast is needed because isdigit is undefined for negative char values.
bool IsUpperHex(const std::string& text)
{
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F'))
            return false;
    return !text.empty();
}

using Lines = std::vector<std::string>;

// An empty list of replies means that the device must stay silent.
struct RequestCase
{
    Model model;
    std::string request;
    Lines replies;
};

// A four-digit address and 16 data bytes, still without the checksum that the rows append.
// Address, data and checksum bytes add up to zero modulo 256: the data 00 to 0F sums to 0x78, so
// address 0000 needs 88, while address 0010 brings the sum to 0x88 and needs 78.
const std::string kFirstPacket = "FW0000000102030405060708090A0B0C0D0E0F";
const std::string kPacket = "FW0010000102030405060708090A0B0C0D0E0F";

} // namespace

TEST(DevsimRequests, AnswersEachRequestAsTheModelDoes)
{
    // Malformed, out-of-range and unsupported requests get silence, not an error text; the
    // exception is a firmware packet whose address is readable, which is answered with err. Hex
    // arguments may be lower case (S2012c), but the request letters may not (id).
    const RequestCase cases[] = {
        {Model::Stornavelquin, "ID", {"IDStornavelquin v. 2.3"}},
        {Model::PellomarixXL, "ID", {"IDPellomarixXL v. 2.3"}},
        {Model::Pellomarix, "SQ1", {"SQ1"}},
        {Model::Pellomarix, "SQ0", {"SQ0"}},
        {Model::Pellomarix, "SQ2", {}},
        {Model::Pellomarix, "HS", {"HS200"}},
        {Model::Pellomarix, "HS-15", {"HS-15"}},
        {Model::Pellomarix, "HS12x", {}},
        {Model::Pellomarix, "S2012c", {"S2"}},
        {Model::Pellomarix, "S8FFFE", {"S8"}},
        {Model::Pellomarix, "S2012", {}},
        {Model::Pellomarix, "SC524", {"SC"}},
        {Model::Pellomarix, "SZ-1", {"SZ"}},
        {Model::Pellomarix, "SY32767", {"SY"}},
        {Model::Pellomarix, "SG256", {}},
        {Model::Pellomarix, "ST1", {"ST"}},
        {Model::Pellomarix, "SO4", {"SO"}},
        {Model::Pellomarix, "SE0000", {"SE"}},
        {Model::Pellomarix, "SS", {"SS"}},
        {Model::Pellomarix, "SD050324140709", {"SD"}},
        {Model::Pellomarix, "SD310424140709", {}}, // 31 April
        {Model::Stornavelquin, "SD05032414070902", {"SD"}},
        {Model::Stornavelquin, "SD050324140709", {}}, // the building model needs the weekday
        {Model::Stornavelquin, "SM02", {"SM"}},
        {Model::Stornavelquin, "SM04", {}},
        {Model::Pellomarix, "SM02", {}},
        {Model::Stornavelquin, "SB02070100", {"SB"}},
        {Model::Stornavelquin, "SB06070100", {}},
        {Model::PellomarixXL, "SB02070100", {}},
        {Model::Pellomarix, "RB", {}},
        {Model::PellomarixXL, "RM", {}},
        {Model::Pellomarix, "RD", {"RD150324120000"}},
        {Model::Stornavelquin, "JT", {"JT"}},
        {Model::Stornavelquin, "JC", {"JC"}},
        {Model::Pellomarix, kFirstPacket + "88", {"FW0000ok"}},
        {Model::Pellomarix, kFirstPacket + "89", {"FW0000err"}},
        {Model::Pellomarix, "FW0000AABBCC" + std::string(26, '0') + "CF", {"FW0000ok"}},
        {Model::Pellomarix, kFirstPacket + "8", {"FW0000err"}},
        {Model::Pellomarix, kPacket + "78", {"FW0010err"}}, // intact, but an update starts at 0000
        {Model::Pellomarix, "FW00G0", {}},
        {Model::Pellomarix, "FR", {"FR"}},
        {Model::Pellomarix, "XY", {}},
        {Model::Pellomarix, "", {}},
        {Model::Pellomarix, "id", {}},
    };
    for (const RequestCase& c : cases)
    {
        // A new device for each row keeps the rows independent. Otherwise the accepted packets at
        // 0000 could count as the start of an update, and the later row for address 0010 would no
        // longer test a packet without one.
        DeviceState state = FreshDevice(c.model);
        EXPECT_EQ(Send(state, c.request), c.replies) << ModelName(c.model) << " " << c.request;
    }
}

TEST(DevsimRequests, StoredSettingShowsInTheNextReport)
{
    struct Case
    {
        Model model;
        std::string setter;
        std::string reportKey;
        std::string report;
    };
    // The three masking rows send all bits set and see which survive: 4095 loses bit 0 and gives
    // 4094, 65535 (0xFFFF) becomes 32574 (0x7F3E), and 1048575 loses bit 19 and gives 524287.
    // Reports also normalise: 012c comes back as 12C, and -1 as the unsigned 16-bit value 65535.
    const Case cases[] = {
        {Model::Pellomarix, "SC524", "RC", "RC524"},
        {Model::Stornavelquin, "SC8708", "RC", "RC8708"},
        // Bits the model's firmware does not know are not kept.
        {Model::Pellomarix, "SC4095", "RC", "RC4094"},
        {Model::PellomarixXL, "SC65535", "RC", "RC32574"},
        {Model::Stornavelquin, "SC1048575", "RC", "RC524287"},
        {Model::Pellomarix, "S2012c", "R2", "R212C"},
        {Model::Pellomarix, "S9abcd", "R9", "R9ABCD"},
        {Model::Pellomarix, "SZ-1", "RZ", "RZ65535"},
        {Model::Pellomarix, "SY32767", "RY", "RY32767"},
        {Model::Pellomarix, "SG255", "RG", "RG255"},
        {Model::Pellomarix, "ST1", "RT", "RT1"},
        {Model::Stornavelquin, "SM03", "RM", "RM3"},
        {Model::Pellomarix, "SO4", "RO", "RO4"},
        {Model::Stornavelquin, "SO8", "RO", "RO9"}, // output 1 "ready" stays on
        {Model::Stornavelquin, "SD05032414070902", "RD", "RD050324140709"},
        {Model::Stornavelquin, "SB040E0312", "RB", "RB000035E8000000FA140E0312"},
    };
    for (const Case& c : cases)
    {
        DeviceState state = FreshDevice(c.model);
        // A refused setter gives no reply, so the test stops here instead of comparing a report
        // that still holds the power-up value.
        ASSERT_EQ(Send(state, c.setter).size(), 1u) << c.setter;
        EXPECT_EQ(Report(state, c.reportKey), c.report) << ModelName(c.model) << " " << c.setter;
    }
}

TEST(DevsimRequests, BatteryTestNowSetsTheResultAndKeepsTheSchedule)
{
    DeviceState state = FreshDevice(Model::Stornavelquin);
    // The voltage is lowered before the first report is taken, so both reports hold the same
    // voltage digits and can differ in the test result alone.
    state.battery.millivolts = 11000;
    const std::string before = Report(state, "RB");

    EXPECT_EQ(Send(state, "SB05170130"), Lines{"SB"});

    // Two characters of "RB" and two 8-digit values come before the result digit. The digits after
    // it hold the schedule and must stay as they were, although the request carried 05170130.
    std::string expected = before;
    expected[2 + 16] = '2'; // result: not okay
    EXPECT_EQ(Report(state, "RB"), expected);
}

TEST(DevsimRequests, ResetClearsFaultsAndRestartKeepsSettings)
{
    DeviceState state = FreshDevice(Model::PellomarixXL);
    // Set directly in the state, and reported as hex without padding: 0x18 gives RE18, and no
    // faults give RE0.
    state.faults = 0x18;
    EXPECT_EQ(Report(state, "RE"), "RE18");
    Send(state, "SE0000");
    EXPECT_EQ(Report(state, "RE"), "RE0");

    // Three changes that a restart treats differently: squawking and the switched output are
    // dropped, while the stored value 524 survives.
    Send(state, "SQ1");
    Send(state, "SO2");
    Send(state, "SC524");
    EXPECT_EQ(Send(state, "FR"), Lines{"FR"});
    EXPECT_FALSE(state.squawking);
    EXPECT_EQ(Report(state, "RO"), "RO0");
    EXPECT_EQ(Report(state, "RC"), "RC524");
}

TEST(DevsimRequests, ClockTicksFromTheSetTimeAndStampsTheServiceEntry)
{
    DeviceState state = FreshDevice(Model::Stornavelquin);
    // The same pcNow serves as the base for setting and reading, so the result does not depend on
    // how long the test takes. 65 seconds after 10:30:05 the device must show 10:31:10.
    const std::time_t pcNow = FixedPcNow();
    // Friday 15 March 2024, 10:30:05: the time stamp 60DEA785.
    ASSERT_EQ(Send(state, "SD15032410300505", pcNow), Lines{"SD"});
    EXPECT_EQ(Send(state, "RD", pcNow + 65), Lines{"RD150324103110"});

    ASSERT_EQ(Send(state, "SS", pcNow), Lines{"SS"});
    // The stamp packs year, month, day, hour, minute and second from the top down into 6, 4, 5, 5,
    // 6 and 6 bits: 24, 3, 15, 10, 30 and 5 give 60DEA785.
    const Lines journal = Send(state, "RJ", pcNow);
    ASSERT_EQ(journal.size(), 1u);
    // "RJ", one 14-digit entry and the space before the next make 17 characters. Finding the
    // service entry here shows that it was put ahead of the older ones.
    EXPECT_EQ(journal[0].substr(0, 17), "RJ0060DEA785800A ");
}

TEST(DevsimRequests, JournalIsNewestFirstAndClearsInTwoSteps)
{
    for (Model model : {Model::Pellomarix, Model::Stornavelquin})
    {
        DeviceState state = FreshDevice(model);
        // Asks for the journal again on each call, so it shows the state after JT. The first two
        // characters, "RJ", are cut off and the rest is split at the spaces; at(0) throws if there
        // is no reply.
        auto tokens = [&] {
            std::istringstream text(Send(state, "RJ").at(0).substr(2));
            return std::vector<std::string>(std::istream_iterator<std::string>(text), {});
        };

        const auto all = tokens();
        ASSERT_GE(all.size(), 10u);
        for (std::size_t i = 0; i < all.size(); ++i)
        {
            // An entry is two digits, the 8-digit time stamp and four more digits. The fixed width
            // and upper case are what make the plain string comparison below order the stamps
            // correctly; equal stamps are allowed.
            ASSERT_EQ(all[i].size(), 14u) << all[i];
            ASSERT_TRUE(IsUpperHex(all[i])) << all[i];
            // The packed time stamp orders like the time itself.
            if (i > 0)
            {
                EXPECT_LE(all[i].substr(2, 8), all[i - 1].substr(2, 8)) << i;
            }
        }

        Send(state, "JT");
        // The power-up journal must hold both kinds of entry for this to prove anything: something
        // has to remain and something has to go. The digit at index 10, the first after the time
        // stamp, tells them apart.
        const auto kept = tokens();
        EXPECT_FALSE(kept.empty());
        EXPECT_LT(kept.size(), all.size());
        for (const std::string& token : kept)
            EXPECT_EQ(token[10], '8') << "temporary entry left: " << token;

        Send(state, "JC");
        // A cleared journal is still answered, with the bare key, so a client can tell it from a
        // request that was ignored.
        EXPECT_EQ(Send(state, "RJ"), Lines{"RJ"});
    }
}

TEST(DevsimReports, EachModelReportsItsOwnLinesInItsOwnFormats)
{
    for (Model model : {Model::Pellomarix, Model::PellomarixXL, Model::Stornavelquin})
    {
        const DeviceState state = FreshDevice(model);
        // Counting, rather than searching, also catches a key listed twice, which would be
        // reported twice in a round.
        const auto keys = ReportKeys(model);
        const bool hasBattery = model != Model::Pellomarix;
        const bool hasMode = model == Model::Stornavelquin;
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "RB"), hasBattery ? 1 : 0);
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "RM"), hasMode ? 1 : 0);
        for (const char* live : {"RI", "RO", "RE", "RF", "RD", "RC", "R0", "R9", "RZ", "RY", "RG", "RT"})
            EXPECT_EQ(std::count(keys.begin(), keys.end(), live), 1) << live;

        for (const std::string& key : keys)
            EXPECT_TRUE(ReportLine(state, key, FixedPcNow())) << ModelName(model) << " " << key;
    }

    // The same key has two formats: here the plain millivolts in decimal, and for Stornavelquin a
    // fixed record of 24 hex digits, in which 0x35E8 is 13800 and 0xFA is 250.
    const std::string xlBattery = Report(FreshDevice(Model::PellomarixXL), "RB");
    EXPECT_EQ(xlBattery, "RB12650");

    const std::string record = Report(FreshDevice(Model::Stornavelquin), "RB").substr(2);
    EXPECT_EQ(record.size(), 24u);
    EXPECT_TRUE(IsUpperHex(record)) << record;
    EXPECT_EQ(record.substr(0, 16), "000035E8000000FA"); // 13800 mV, 250 mA
}

TEST(DevsimLineReader, CutsRequestsAtCarriageReturnsAndLogsBytesExactly)
{
    // One reader is used throughout, as what a Feed leaves unfinished must carry over: "I" returns
    // nothing until the next call brings "D" and the carriage return.
    LineReader reader;
    EXPECT_TRUE(reader.Feed("I", 1).empty());
    EXPECT_EQ(reader.Feed("D\rSQ", 4), Lines{"ID"});
    // The "1" completes the "SQ" left from the call before. The second carriage return ends an
    // empty line, and the line feed stays at the front of the next one, where RequestText drops
    // it.
    EXPECT_EQ(reader.Feed("1\r\r\nRI\r", 7), (Lines{"SQ1", "", "\nRI"}));
    EXPECT_EQ(RequestText("\nRI"), "RI");
    EXPECT_EQ(reader.Feed("SE00", 4), Lines{});
    EXPECT_EQ(reader.TakeUnterminated(), "SE00");

    // A full buffer without a carriage return is handed out as a line, so endless garbage cannot
    // make the reader grow without limit. The buffer must be empty beforehand, which
    // TakeUnterminated has seen to.
    const std::string garbage(LineReader::kMaxLine, 'x');
    EXPECT_EQ(reader.Feed(garbage.data(), garbage.size()), Lines{garbage});

    // The backslash is escaped as well, so a logged \x01 cannot be confused with those four
    // characters arriving as text.
    EXPECT_EQ(EscapeForLog(std::string("\nRI\x01\\\xff", 6)), "\\x0ARI\\x01\\x5C\\xFF");
}

TEST(DevsimPacedWriter, KeepsToTheLineRate)
{
    int fds[2];
    // Non-blocking, so that reading an empty pipe returns at once with -1 instead of hanging the
    // test.
    ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
    const std::string line(40, 'R'); // 42 bytes with its line end
    const auto byteTime = PacedWriter::kByteTime;
    const auto t0 = SteadyClock::now();

    PacedWriter paced(true);
    paced.Enqueue(line);
    std::size_t written = 0;
    SteadyClock::time_point lastWrite = t0;
    // Flushes at a made-up time and takes whatever arrived out of the pipe, so the schedule is
    // checked without real waiting. The bound is checked after each flush: at t0 no byte time has
    // passed, so one burst is the most allowed.
    auto flushAt = [&](SteadyClock::time_point at) {
        char buffer[128];
        paced.Flush(fds[1], at);
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
        {
            written += static_cast<std::size_t>(n);
            lastWrite = at;
        }
        // Never ahead of the line by more than one burst.
        EXPECT_LE(written, static_cast<std::size_t>((at - t0) / byteTime) + PacedWriter::kBurstBytes);
    };

    flushAt(t0);
    EXPECT_EQ(written, PacedWriter::kBurstBytes);
    flushAt(t0 + byteTime); // the line is still busy
    EXPECT_EQ(written, PacedWriter::kBurstBytes);

    // Following the writer's own schedule, the 42 bytes are out within 42 byte times.
    while (paced.HasPending())
        flushAt(*paced.NextWriteTime());
    EXPECT_EQ(written, 42u);
    EXPECT_LE(lastWrite - t0, 42 * byteTime);

    // Unpaced, everything goes at once; an unread backlog keeps only whole newest lines.
    PacedWriter unpaced(false);
    // 1000 lines of 10 bytes are 10000 bytes, more than the writer keeps, so the oldest must go.
    // The text must still begin with "RD", which a line cut in its middle would not.
    for (int i = 0; i < 1000; ++i)
        unpaced.Enqueue("RD" + std::to_string(100000 + i));
    unpaced.Flush(fds[1], t0);
    std::string received(8192, '\0');
    // A failed read returns -1, which would turn into a huge size if it were not raised to 0
    // first.
    received.resize(static_cast<std::size_t>(std::max<ssize_t>(0, read(fds[0], received.data(), received.size()))));
    EXPECT_LE(received.size(), PacedWriter::kMaxQueued);
    EXPECT_EQ(received.substr(0, 2), "RD");
    EXPECT_EQ(received.substr(received.size() - 10), "RD100999\r\n");
    close(fds[0]);
    close(fds[1]);
}

TEST(DevsimPacedWriter, ALongAnswerGoesOutWholeWhileABacklogBehindItIsCut)
{
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
    const std::string begun(40, 'A');
    const std::string answer = "RJ" + std::string(75'000, '0'); // a 5000-entry journal
    Lines backlog;
    for (int i = 0; i < 600; ++i)
        backlog.push_back("RD" + std::to_string(100000 + i));

    PacedWriter paced(true);
    SteadyClock::time_point now = SteadyClock::now();
    paced.Enqueue(begun);
    // Part of this line has already been written, so it can no longer be dropped or overtaken; the
    // rest must follow before the long answer starts.
    paced.Flush(fds[1], now); // the first burst of the short line is on the wire
    paced.Enqueue(answer);
    for (const std::string& line : backlog)
        paced.Enqueue(line);

    std::string received;
    char buffer[4096];
    while (paced.HasPending())
    {
        // The next write time may lie before the current one, and max keeps the made-up clock from
        // running backwards.
        now = std::max(now, *paced.NextWriteTime());
        ASSERT_TRUE(paced.Flush(fds[1], now));
        // Empties the pipe after each flush, until read returns -1, so a full pipe never holds the
        // writer up.
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    close(fds[1]);

    Lines lines;
    // Splits at the line ends; a line spliced into another would show up here as a text that was
    // never queued.
    for (std::size_t start = 0, end; (end = received.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(received.substr(start, end - start));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], begun);
    EXPECT_EQ(lines[1], answer);
    // Behind them, the newest of the backlog as far as the buffer holds it, none spliced.
    const Lines kept(lines.begin() + 2, lines.end());
    ASSERT_FALSE(kept.empty());
    // Compared from the back, so the kept lines must be an unbroken run ending with the newest
    // one.
    EXPECT_TRUE(std::equal(kept.rbegin(), kept.rend(), backlog.rbegin()));
    // The 4 are the two line ends of the first two lines. A backlog line takes 10 bytes, so more
    // than kMaxQueued - 10 means that no further whole line would have fitted.
    const std::size_t keptBytes = received.size() - (begun.size() + answer.size() + 4);
    EXPECT_LE(keptBytes, PacedWriter::kMaxQueued);
    EXPECT_GT(keptBytes, PacedWriter::kMaxQueued - 10);
}

// A line cut in two: its first part, then nothing at all for the pause (the
// lines behind it wait too, so none is spliced into it), then the rest.
TEST(DevsimPacedWriter, ALineCutInTwoHoldsEverythingBehindItForThePause)
{
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
    auto drain = [&] {
        std::string received(8192, '\0');
        received.resize(static_cast<std::size_t>(std::max<ssize_t>(0, read(fds[0], received.data(), received.size()))));
        return received;
    };
    const auto t0 = SteadyClock::now();
    // Two bytes go out, then nothing for 100 ms: "RZ30" is split into "RZ" and "30".
    const PacedWriter::Pause pause{2, 100ms};

    PacedWriter unpaced(false);
    unpaced.Enqueue("RZ30", pause);
    unpaced.Enqueue("RY2");
    unpaced.Flush(fds[1], t0);
    EXPECT_EQ(drain(), "RZ");
    EXPECT_EQ(unpaced.NextWriteTime(), t0 + 100ms);
    unpaced.Flush(fds[1], t0 + 99ms);
    EXPECT_EQ(drain(), "");
    unpaced.Flush(fds[1], t0 + 100ms);
    EXPECT_EQ(drain(), "30\r\nRY2\r\n");

    // Paced, the pause starts when the first part has left the line.
    PacedWriter paced(true);
    paced.Enqueue("RZ30", pause);
    paced.Flush(fds[1], t0);
    EXPECT_EQ(drain(), "RZ");
    // Two bytes need two byte times to leave the line, and the pause is added to that. Unpaced, it
    // counted from the flush itself.
    EXPECT_EQ(paced.NextWriteTime(), t0 + 2 * PacedWriter::kByteTime + 100ms);

    // An unread backlog drops old lines with their pauses; the newest keeps its own.
    PacedWriter backlog(false);
    // The oldest line carries a pause and is then pushed out by the newer ones. If its pause
    // stayed behind, the flush would stop early and not reach RD100999.
    backlog.Enqueue("RD100000", pause);
    for (int i = 1; i < 1000; ++i)
        backlog.Enqueue("RD" + std::to_string(100000 + i));
    backlog.Enqueue("RZ30", pause);
    backlog.Flush(fds[1], t0);
    const std::string received = drain();
    EXPECT_EQ(received.substr(0, 2), "RD");
    // The last 12 characters are one 10-byte line and the two bytes before the pause.
    EXPECT_EQ(received.substr(received.size() - 12), "RD100999\r\nRZ") << "up to the newest line's pause";
    backlog.Flush(fds[1], t0 + 100ms);
    EXPECT_EQ(drain(), "30\r\n");

    // A pulled cable ends the pause with everything else.
    unpaced.Enqueue("RZ30", pause);
    unpaced.Flush(fds[1], t0 + 200ms);
    // Drops the waiting "30", its line end and the pause, so "ID" goes out at the same moment. The
    // "RZ" is already in the pipe and cannot be taken back, hence "RZID".
    unpaced.Clear();
    unpaced.Enqueue("ID");
    unpaced.Flush(fds[1], t0 + 200ms);
    EXPECT_EQ(drain(), "RZID\r\n");
    close(fds[0]);
    close(fds[1]);
}

TEST(DevsimSquawker, SendsOneRoundASecondAndSkipsAStall)
{
    const Lines keys = {"RI", "RO", "RE", "RD"};
    // Four keys share one period: the first is due at the start, the other three before the second
    // is over, and then the round begins again.
    Squawker squawker(keys, 1000ms);
    const auto t0 = SteadyClock::now();
    squawker.Start(t0);

    EXPECT_EQ(squawker.Due(t0), Lines{"RI"});
    EXPECT_EQ(squawker.Due(t0 + 999ms), (Lines{"RO", "RE", "RD"}));
    EXPECT_EQ(squawker.Due(t0 + 1000ms), Lines{"RI"});
    // After 59 missed seconds a single line is due, not the more than 200 that catching up would
    // send.
    EXPECT_EQ(squawker.Due(t0 + 60s).size(), 1u);
}

TEST_F(DevsimProcess, AnswersAndReportsThroughThePortAndLogsTheRequests)
{
    Start({"--armed"});
    // Waiting for this line makes sure the port exists before it is opened. Here and below, rfind
    // with position 0 tests for a prefix.
    const std::string ready = StdoutLine();
    ASSERT_EQ(ready.rfind("marrowby-devsim: Stornavelquin on /dev/pts/", 0), 0u) << ready;
    EXPECT_NE(ready.find(" via " + m_port), std::string::npos) << ready;

    // The tool opens and closes the port as it likes; the device stays.
    const int first = open(m_port.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(first, 0);
    close(first);
    // Gives the simulator time to notice the closed port before it is opened again.
    std::this_thread::sleep_for(50ms);

    const int fd = OpenPort();
    ASSERT_GE(fd, 0);
    Write(fd, "ID\r");
    // Raw from the start: no echo of the request, CR LF unchanged.
    EXPECT_EQ(ReadUntil(fd, Contains("\r\n")), "IDStornavelquin v. 2.3\r\n");

    Write(fd, "SQ1\r");
    // Reads on to RT0, so the lines looked for below have arrived by then. Their leading line end
    // makes sure that a key is found at the start of a line.
    const std::string reported = ReadUntil(fd, Contains("\r\nRT0\r\n"));
    EXPECT_EQ(reported.rfind("SQ1\r\nRI1\r\n", 0), 0u) << reported; // armed: input 1 active
    for (const char* key : {"\r\nRD", "\r\nRB", "\r\nRM0\r\n", "\r\nR01E\r\n"})
        EXPECT_NE(reported.find(key), std::string::npos) << key;

    // A terminal's CR LF line end: the LF is logged with the next request and
    // does not keep it from being served.
    Write(fd, "SQ0\r\nRI\r");
    // RI1 must follow SQ0 directly: no periodic report may slip in once squawking is off.
    EXPECT_NE(ReadUntil(fd, Contains("SQ0\r\nRI1\r\n")).find("SQ0\r\nRI1\r\n"), std::string::npos);
    // The simulator is still running, so this also requires a request to be in the file by the
    // time its answer arrives.
    std::ifstream log(m_log);
    const std::string logged((std::istreambuf_iterator<char>(log)), {});
    EXPECT_EQ(logged, "ID\nSQ1\nSQ0\n\\x0ARI\n");
}

TEST_F(DevsimProcess, UnplugHangsUpRemovesTheLinkAndReplugsAFreshDevice)
{
    Start();
    ASSERT_FALSE(StdoutLine().empty());
    const int oldFd = OpenPort();
    ASSERT_GE(oldFd, 0);
    Write(oldFd, "SQ1\r");
    // Makes sure that reports are flowing before the cable is pulled, so the silence of the new
    // device later means something.
    ASSERT_NE(ReadUntil(oldFd, Contains("RI0\r\n")).find("RI0"), std::string::npos);

    kill(m_pid, SIGUSR1);
    // No events are asked for, because poll reports POLLHUP regardless.
    pollfd p{oldFd, 0, 0};
    const auto deadline = SteadyClock::now() + 2s;
    while (!(p.revents & POLLHUP) && SteadyClock::now() < deadline)
    {
        // The predicate is never true, so this reads for the full 20 ms.
        ReadUntil(oldFd, [](const std::string&) { return false; }, 20ms); // drain old reports
        poll(&p, 1, 50);
    }
    EXPECT_TRUE(p.revents & POLLHUP);
    EXPECT_FALSE(PortExists()) << "the link goes before the hang-up";

    ASSERT_TRUE(WaitForPort(true, 3000ms));
    // The find result equals the prefix length, so "unplugged" comes straight after the program's
    // name. The next line announces the new device.
    EXPECT_EQ(StdoutLine().find("unplugged"), std::string("marrowby-devsim: ").size());
    EXPECT_EQ(StdoutLine().rfind("marrowby-devsim: Stornavelquin on ", 0), 0u);
    const int newFd = OpenPort();
    ASSERT_GE(newFd, 0);
    Write(newFd, "ID\r");
    // Freshly powered: it answers, and reports nothing on its own.
    EXPECT_EQ(ReadUntil(newFd, [](const std::string&) { return false; }, 400ms), "IDStornavelquin v. 2.3\r\n");

    kill(m_pid, SIGTERM);
    // -1 does not read as a normal exit, so a simulator still running after 200 waits of 10 ms
    // fails the WIFEXITED check.
    int status = -1;
    for (int i = 0; i < 200 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(10ms);
    m_pid = -1;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(PortExists());
}

// The fault table played by the real binary: a late answer, a line cut with
// a pause, and a cable pulled after a request was carried out.
TEST_F(DevsimProcess, PlaysLateCutAndCablePullingFaultsOnThePort)
{
    // The ID answer comes 300 ms late, the second line sent is cut for 150 ms, and the second SZ
    // request pulls the cable. The requests below are ordered to meet these one by one.
    Start({"--fault", "late=300,ID", "--fault", "cut=2,150", "--fault", "unplug-after=SZ,2"});
    ASSERT_FALSE(StdoutLine().empty());
    const int fd = OpenPort();
    ASSERT_GE(fd, 0);
    auto nothing = [](const std::string&) { return false; };

    auto sent = SteadyClock::now();
    Write(fd, "ID\r");
    EXPECT_EQ(ReadUntil(fd, nothing, 250ms), "") << "not before its delay";
    EXPECT_EQ(ReadUntil(fd, Contains("\r\n")), "IDStornavelquin v. 2.3\r\n");
    EXPECT_GE(SteadyClock::now() - sent, 300ms);

    Write(fd, "SZ5\r"); // the second line sent: cut
    EXPECT_EQ(ReadUntil(fd, Contains("S")), "S");
    // The time is taken when the "S" has been read, which may be a little after it was sent. The
    // check therefore asks for 120 ms, not the full 150.
    sent = SteadyClock::now();
    EXPECT_EQ(ReadUntil(fd, Contains("\r\n")), "Z\r\n");
    EXPECT_GE(SteadyClock::now() - sent, 120ms);

    Write(fd, "SZ7\r"); // carried out, then the cable goes instead of the answer
    EXPECT_EQ(StdoutLine(), "marrowby-devsim: pulled the cable instead of answering \"SZ7\"");
    EXPECT_EQ(StdoutLine(), "marrowby-devsim: unplugged from " + m_port);
    EXPECT_EQ(ReadUntil(fd, nothing, 100ms), "");
    EXPECT_EQ(StdoutLine().rfind("marrowby-devsim: Stornavelquin on ", 0), 0u);
    const int again = OpenPort();
    ASSERT_GE(again, 0);
    // RZ7 proves that the unanswered SZ7 was carried out and that the setting outlived the cable
    // pull.
    Write(again, "RZ\rSZ8\r");
    EXPECT_EQ(ReadUntil(again, Contains("SZ\r\n")), "RZ7\r\nSZ\r\n") << "the third SZ is answered";
}

TEST_F(DevsimProcess, AFiveThousandEntryJournalArrivesAsOneWholeLine)
{
    Start({"--journal-size", "5000"});
    ASSERT_FALSE(StdoutLine().empty());
    const int fd = OpenPort();
    ASSERT_GE(fd, 0);
    // Both requests are sent at once, so the ID answer waits behind the journal and would show up
    // inside it if the two were mixed.
    Write(fd, "RJ\rID\r");
    const std::string identity = "\r\nIDStornavelquin v. 2.3\r\n";
    const std::string received = ReadUntil(fd, Contains(identity), 10'000ms);

    const std::size_t lineEnd = received.find("\r\n");
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_EQ(received.substr(lineEnd), identity) << "the next answer follows the journal";
    const std::string journal = received.substr(0, lineEnd);
    // 5000 entries of 14 digits with a space between them, none after the last: 2 + 75000 - 1 =
    // 75001 characters.
    ASSERT_EQ(journal.size(), 2 + 5000 * 15 - 1);
    EXPECT_EQ(journal.substr(0, 2), "RJ");
    for (std::size_t at = 2; at < journal.size(); at += 15)
    {
        ASSERT_TRUE(IsUpperHex(journal.substr(at, 14))) << at;
        // The last entry starts at 74987 and ends exactly at the end of the text, so it has no
        // separator to check.
        if (at + 14 < journal.size())
        {
            ASSERT_EQ(journal[at + 14], ' ') << at;
        }
    }
}

TEST_F(DevsimProcess, RefusesToReplaceAFileThatIsNotASymlink)
{
    // Changed before Start, so the simulator finds an ordinary file where its link should go. It
    // must exit with an error and leave the contents alone.
    m_port = m_dir + "/plain";
    std::ofstream(m_port) << "keep me";
    Start();
    int status = -1;
    for (int i = 0; i < 200 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(10ms);
    m_pid = -1;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::ifstream kept(m_port);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "keep me");
}
