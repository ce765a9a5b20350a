/*
 * Feeds text to a ReceiveBuffer in separate reads and checks which lines it hands on and what
 * stays behind. After each read CutLine is called until it returns false, so a line split over two
 * reads comes out after the second.
 */
#include "link/ReceiveBuffer.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// What a ReceiveBuffer of 10 characters at most hands on from these reads, and
// keeps at the end.
struct LimitCase
{
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::string> lines; // key and value together
    const char* left;
};

void PrintTo(const LimitCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReceiveBufferLimit : public ::testing::TestWithParam<LimitCase>
{
};

TEST_P(ReceiveBufferLimit, KeepsAtMostTheLimitAndLosesOnlyWhatWentBeyondIt)
{
    const LimitCase& c = GetParam();
    ReceiveBuffer text(10);
    std::vector<std::string> handedOn;
    ReceivedLine line;
    for (const std::string& read : c.reads)
    {
        text.Append(read);
        // Checked before CutLine takes anything out, so Append itself has to keep the limit. Four
        // lines of 4 characters in one read make 16; dropping the two oldest leaves 8.
        EXPECT_LE(text.Text().length(), 10u) << "after \"" << read << "\"";
        while (text.CutLine(line))
            handedOn.push_back((line.key + line.value).ToStdString());
    }
    EXPECT_EQ(handedOn, c.lines);
    EXPECT_EQ(text.Text(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiveBufferLimit,
    ::testing::Values(
        LimitCase{"lines within the limit pass whole", {"RI5\r\nRO", "3\r\n"}, {"RI5", "RO3"}, ""},
        LimitCase{"a line longer than the limit goes whole, its rest as it comes",
                  {"RJaaaa", "aaaaaaa", "aaaaaaaa", "aa\r\nRI5\r\n"}, {"RI5"}, ""},
        LimitCase{"a CR at the limit can still end the long line",
                  {"RJaaaaaaaaa\r", "\nRI5\r\n"}, {"RI5"}, ""},
        LimitCase{"bytes that never end a line keep nothing but a possible CR",
                  {"xxxxxxxxxxx", "yyyyyyyyyyyy", "zzzzzzzzzz\r"}, {}, "\r"},
        LimitCase{"a read beyond the limit drops its oldest complete lines",
                  {"R1\r\nR2\r\nR3\r\nR4\r\n"}, {"R3", "R4"}, ""}),
    CaseName());

TEST(ReceiveBuffer, ClearingEndsTheSkippingOfALongLine)
{
    // The 9 characters appended next exceed this limit of 6 without ending a line, so the buffer
    // skips up to the next line end. If Clear left that state on, RI5 would be lost as the rest of
    // the long line.
    ReceiveBuffer text(6);
    text.Append("RJaaaaaaa");
    text.Clear();
    text.Append("RI5\r\n");
    ReceivedLine line;
    ASSERT_TRUE(text.CutLine(line)) << "after a request, the next bytes start a new answer";
    EXPECT_EQ(line.key + line.value, "RI5");
}
} // namespace
