// The simulator's fault table: how faults are named on the command line, and
// which answer or line each one strikes.
#include "tests/support/CaseName.h"
#include "tools/device/FaultInjector.h"
#include "tools/device/FaultTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace devsim;
using namespace std::chrono_literals;
using Kind = InjectedFault::Kind;

namespace
{

// A row expects either a fault, with refusal left null, or std::nullopt together with a piece of
// the message. Comparing a piece leaves the rest of the wording free to change.
struct ParseCase
{
    const char* name;
    const char* text;
    std::optional<InjectedFault> fault; // nothing: refused
    const char* refusal = nullptr;      // part of the message when refused
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ParseCase. A failing case then shows its name in place of a dump of the struct's bytes.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

class FaultNames : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(FaultNames, ParseIntoTheFaultOrRefuseSayingHowItIsWritten)
{
    const ParseCase& c = GetParam();
    std::string message;
    const auto fault = ParseFault(c.text, message);
    // Both sides are optionals, so a text accepted against expectation fails here just as wrong
    // fields do. The message is printed with the mismatch and tells why a text was turned down.
    EXPECT_EQ(fault, c.fault) << message;
    if (c.refusal)
    {
        EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
    }
}

// InjectedFault is filled in the order kind, key, count, time, and what the text leaves out comes
// back as an empty key, 0 or 0ms. A missing count is thus stored as 0 while a written one starts
// at 1, so "withhold-ack=SZ,0" is refused and cannot pass for "every answer". The pause of cut is
// the exception: "cut=5" gives 200ms, "cut=5,80" gives 80ms. For late the number is the time, so
// "late=1200,ID" leaves the count at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultNames,
    ::testing::Values(
        ParseCase{"withhold every answer", "withhold-ack=SZ", InjectedFault{Kind::WithholdAck, "SZ", 0, 0ms}},
        ParseCase{"withhold the first two", "withhold-ack=S3,2", InjectedFault{Kind::WithholdAck, "S3", 2, 0ms}},
        ParseCase{"withhold without a key", "withhold-ack", std::nullopt, "withhold-ack=KEY[,N]"},
        ParseCase{"withhold a three-letter key", "withhold-ack=SZ1", std::nullopt, "withhold-ack=KEY[,N]"},
        ParseCase{"withhold none", "withhold-ack=SZ,0", std::nullopt, "N from 1"},
        ParseCase{"late for every answer", "late=1500", InjectedFault{Kind::LateAnswer, "", 0, 1500ms}},
        ParseCase{"late for one key", "late=1200,ID", InjectedFault{Kind::LateAnswer, "ID", 0, 1200ms}},
        ParseCase{"late beyond a minute", "late=60001", std::nullopt, "MS from 1 to 60000"},
        ParseCase{"late key first", "late=ID,1200", std::nullopt, "late=MS[,KEY]"},
        ParseCase{"unplug after the first", "unplug-after=S4", InjectedFault{Kind::UnplugAfter, "S4", 0, 0ms}},
        ParseCase{"unplug after the fortieth packet", "unplug-after=FW,40", InjectedFault{Kind::UnplugAfter, "FW", 40, 0ms}},
        ParseCase{"garble every third", "garble=3", InjectedFault{Kind::Garble, "", 3, 0ms}},
        ParseCase{"garble with a second number", "garble=3,4", std::nullopt, "garble=N"},
        ParseCase{"garble a negative count", "garble=-3", std::nullopt, "garble=N"},
        ParseCase{"cut with the usual pause", "cut=5", InjectedFault{Kind::CutLine, "", 5, 200ms}},
        ParseCase{"cut with a pause of its own", "cut=5,80", InjectedFault{Kind::CutLine, "", 5, 80ms}},
        ParseCase{"cut without a count", "cut=,80", std::nullopt, "cut=N[,MS]"},
        ParseCase{"garbage every fourth", "garbage=4", InjectedFault{Kind::Garbage, "", 4, 0ms}},
        ParseCase{"refuse packets", "refuse-every=10", InjectedFault{Kind::RefusePacket, "", 10, 0ms}},
        ParseCase{"leave packets unanswered", "silent-every=20", InjectedFault{Kind::SilentPacket, "", 20, 0ms}},
        ParseCase{"a name nobody knows", "flood=3", std::nullopt, "unknown fault 'flood'"}),
    CaseName());

TEST(FaultNames, EveryFaultIsListedForHelp)
{
    const std::string usage = FaultUsage();
    // The line feed after each synopsis keeps a longer form from passing for a shorter one:
    // "garble=N[,MS]" would not satisfy "garble=N".
    for (const char* synopsis : {"withhold-ack=KEY[,N]", "late=MS[,KEY]", "unplug-after=KEY[,N]", "garble=N",
                                 "cut=N[,MS]", "garbage=N", "refuse-every=N", "silent-every=N"})
        EXPECT_NE(usage.find(std::string("  ") + synopsis + "\n"), std::string::npos) << synopsis;
}

// Answers: each step is a request key and what becomes of its answer.
struct AnswerStep
{
    const char* key;
    AnswerFate fate;
};

// A value-initialised fate is what the rows expect for an untouched answer, so the defaults of
// AnswerFate are checked along with the injector.
constexpr AnswerFate kSend{};
constexpr AnswerFate kWithhold{AnswerFate::Action::Withhold, 0ms};
constexpr AnswerFate kPull{AnswerFate::Action::PullCable, 0ms};
// A late answer is still sent: the action stays Send and the delay alone tells it from kSend, so
// the test has to compare both fields.
constexpr AnswerFate Late(std::chrono::milliseconds delay)
{
    return {AnswerFate::Action::Send, delay};
}

struct AnswerCase
{
    const char* name;
    std::vector<InjectedFault> faults;
    std::vector<AnswerStep> steps;
};

void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

class FaultAnswers : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(FaultAnswers, StrikeTheRightAnswers)
{
    const AnswerCase& c = GetParam();
    // One injector plays the whole row because it counts matching answers from call to call; a new
    // one for each step would begin every count again.
    FaultInjector injector(c.faults);
    for (std::size_t i = 0; i < c.steps.size(); ++i)
    {
        const AnswerFate fate = injector.OnAnswer(c.steps[i].key);
        // The casts let a mismatch print as two numbers, since a scoped enum has no stream output
        // of its own.
        EXPECT_EQ(static_cast<int>(fate.action), static_cast<int>(c.steps[i].fate.action))
            << "step " << i << " (" << c.steps[i].key << ")";
        EXPECT_EQ(fate.delay.count(), c.steps[i].fate.delay.count()) << "step " << i;
    }
}

// A fault with a key counts only the answers to that key: with "FW" and 3, the ID in between is
// passed over and the third FW pulls the cable. A count of 0 makes withhold-ack strike every
// answer but unplug-after just the first. With both faults on SZ, a withheld answer still counts
// towards the unplugging: the first SZ is withheld, the second pulls the cable, the third is
// withheld again. Delays do not add up: SQ with 300ms and 1200ms waits 1200ms, not 1500ms.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultAnswers,
    ::testing::Values(
        AnswerCase{"no faults answer everything", {}, {{"ID", kSend}, {"SZ", kSend}}},
        AnswerCase{"withheld for good",
                   {{Kind::WithholdAck, "SZ", 0, 0ms}},
                   {{"SZ", kWithhold}, {"SY", kSend}, {"SZ", kWithhold}, {"SZ", kWithhold}}},
        AnswerCase{"withheld for the first attempt only",
                   {{Kind::WithholdAck, "S3", 1, 0ms}},
                   {{"S0", kSend}, {"S3", kWithhold}, {"S0", kSend}, {"S3", kSend}, {"S3", kSend}}},
        AnswerCase{"the cable goes once, at the third",
                   {{Kind::UnplugAfter, "FW", 3, 0ms}},
                   {{"FW", kSend}, {"ID", kSend}, {"FW", kSend}, {"FW", kPull}, {"FW", kSend}}},
        AnswerCase{"the cable goes at the first without a count",
                   {{Kind::UnplugAfter, "S4", 0, 0ms}},
                   {{"S3", kSend}, {"S4", kPull}, {"S4", kSend}}},
        AnswerCase{"late for one key",
                   {{Kind::LateAnswer, "ID", 0, 1500ms}},
                   {{"SQ", kSend}, {"ID", Late(1500ms)}, {"ID", Late(1500ms)}}},
        AnswerCase{"late for every key, the longer delay wins",
                   {{Kind::LateAnswer, "", 0, 300ms}, {Kind::LateAnswer, "SQ", 0, 1200ms}},
                   {{"ID", Late(300ms)}, {"SQ", Late(1200ms)}}},
        AnswerCase{"a pulled cable beats a withheld answer",
                   {{Kind::WithholdAck, "SZ", 0, 0ms}, {Kind::UnplugAfter, "SZ", 2, 0ms}},
                   {{"SZ", kWithhold}, {"SZ", kPull}, {"SZ", kWithhold}}},
        AnswerCase{"line faults leave answers alone",
                   {{Kind::Garble, "", 1, 0ms}, {Kind::CutLine, "", 1, 200ms}, {Kind::Garbage, "", 1, 0ms}},
                   {{"ID", kSend}, {"SZ", kSend}}}),
    CaseName());

// Lines: each step is a line the device sends and what leaves for it.
struct LineStep
{
    std::string line;
    OutgoingLine out;
};

OutgoingLine Whole(const std::string& bytes)
{
    // A line without a cut has no pauseAfter at all, which is not the same as a cut after 0 bytes.
    return {bytes, std::nullopt, 0ms};
}

// The bytes stay complete; after is how many of them leave before the pause, counting any garbage
// in front.
OutgoingLine CutAfter(const std::string& bytes, std::size_t after, std::chrono::milliseconds pause)
{
    return {bytes, after, pause};
}

struct LineCase
{
    const char* name;
    std::vector<InjectedFault> faults;
    std::vector<LineStep> steps;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class FaultLines : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(FaultLines, StrikeEveryNthLine)
{
    const LineCase& c = GetParam();
    // The line counts, the place of the damaged byte, the kind of garbage and the random bytes
    // carry on from one call to the next, so the steps of a row must pass through one injector in
    // order.
    FaultInjector injector(c.faults);
    for (std::size_t i = 0; i < c.steps.size(); ++i)
    {
        const OutgoingLine out = injector.OnLineOut(c.steps[i].line);
        EXPECT_EQ(out.bytes, c.steps[i].out.bytes) << "line " << i;
        EXPECT_EQ(out.pauseAfter, c.steps[i].out.pauseAfter) << "line " << i;
        EXPECT_EQ(out.pause.count(), c.steps[i].out.pause.count()) << "line " << i;
    }
}

// Built byte by byte because it starts with a NUL, at which a plain literal would end. The 32
// codes below 0x20 without the line feed, plus 0x7F, make 32 bytes, a carriage return among them.
const std::string kControls = [] {
    std::string bytes;
    for (int c = 0; c < 0x20; ++c)
        if (c != '\n')
            bytes += static_cast<char>(c);
    return bytes + '\x7F';
}();

// The alphabet over and over for 300 bytes, ending in 'N' because 299 % 26 is 13.
const std::string kRun = [] {
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += static_cast<char>('A' + i % 26);
    return bytes;
}();

// The first random bytes of every run: a failure seen once comes back.
const std::string kFirstNoise("\x19>:\xB5\x1F" "7\xD0\xBF" "9\xB8\xEE\xB4\xD3<\xB8_", 16);

// Garbling flips bit 0x40 of one byte: '0' (0x30) becomes 'p' (0x70) and 'R' (0x52) becomes 0x12.
// The index is 3 for the first garbled line and 8 for the second, taken modulo the length: in
// "RI0" 3 % 3 is 0, in "SZ" 8 % 2 is 0, and an empty line stays empty. A cut falls at half the
// line, 3 of 6 bytes, but "S" is still cut after 1. With garbage in front the half is still that
// of the line alone: 16 + 2 = 18, not half of all 20 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultLines,
    ::testing::Values(
        LineCase{"no faults send lines as they are", {}, {{"RI5", Whole("RI5")}, {"", Whole("")}}},
        // The damaged byte moves: the 4th of the first garbled line, the 9th of the next.
        LineCase{"garble every second line, digits become letters",
                 {{Kind::Garble, "", 2, 0ms}},
                 {{"RZ30", Whole("RZ30")}, {"RZ30", Whole("RZ3p")}, {"RY2", Whole("RY2")},
                  {"IDPellomarix v. 2.3", Whole("IDPellom!rix v. 2.3")}}},
        LineCase{"garble a short line wraps round to its key",
                 {{Kind::Garble, "", 1, 0ms}},
                 {{"RI0", Whole("\x12I0")}, {"SZ", Whole("\x13Z")}, {"", Whole("")}}},
        LineCase{"cut every third line in the middle",
                 {{Kind::CutLine, "", 3, 80ms}},
                 {{"RI5", Whole("RI5")}, {"RO1", Whole("RO1")}, {"RE0000", CutAfter("RE0000", 3, 80ms)},
                  {"RF45", Whole("RF45")}, {"RD", Whole("RD")}, {"S", CutAfter("S", 1, 80ms)}}},
        LineCase{"garbage in turn: noise, control characters, a long run",
                 {{Kind::Garbage, "", 2, 0ms}},
                 {{"RI5", Whole("RI5")},
                  {"RO1", Whole(kFirstNoise + "RO1")},
                  {"RE0", Whole("RE0")},
                  {"RF45", Whole(kControls + "RF45")},
                  {"RD", Whole("RD")},
                  {"RZ3", Whole(kRun + "RZ3")}}},
        LineCase{"all three on one line: garbled, led by garbage, cut after the garbage",
                 {{Kind::Garble, "", 1, 0ms}, {Kind::Garbage, "", 1, 0ms}, {Kind::CutLine, "", 1, 50ms}},
                 {{"RZ30", CutAfter(kFirstNoise + "RZ3p", kFirstNoise.size() + 2, 50ms)}}}),
    CaseName());

TEST(FaultLines, GarbageNeverHoldsALineFeedAndOnlyTheControlRunACarriageReturn)
{
    FaultInjector injector({{Kind::Garbage, "", 1, 0ms}});
    for (int i = 0; i < 300; ++i)
    {
        // An empty line leaves nothing but the garbage in the result, so sizes and contents can be
        // checked directly.
        const std::string bytes = injector.OnLineOut("").bytes;
        EXPECT_EQ(bytes.find('\n'), std::string::npos) << i;
        // Same order as the rotation: noise, control characters, long run. In 300 lines the noise
        // comes up 100 times with new random bytes, which a single look could not stand for.
        const std::size_t expected[] = {FaultInjector::kNoiseBytes, kControls.size(), FaultInjector::kRunBytes};
        EXPECT_EQ(bytes.size(), expected[i % 3]) << i;
        if (i % 3 != 1)
        {
            // The control characters contain a carriage return by design, so the second of every
            // three lines is left out here.
            EXPECT_EQ(bytes.find('\r'), std::string::npos) << i;
        }
    }
}

} // namespace
