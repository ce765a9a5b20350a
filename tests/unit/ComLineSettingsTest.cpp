// What the COM-port bridge writes for what a port reports: a raw line the
// system accepts, whatever the driver left set before.
#include "link/bridge/ComLineSettings.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace
{
ComLineSettings EverythingOn()
{
    ComLineSettings line;
    line.baud = 9600;
    line.dataBits = 7;
    line.stopBits = ComStopBits::Two;
    line.parity = ComParity::Even;
    line.binary = false;
    line.parityChecked = true;
    line.ctsFlow = line.dsrFlow = line.dsrSensitive = true;
    line.xonXoffOut = line.xonXoffIn = true;
    line.errorsReplaced = line.nullsDropped = true;
    line.abortOnError = true;
    line.dtr = ComModemLine::Handshake;
    line.rts = ComModemLine::Toggle;
    line.xonChar = 0x11;
    line.xoffChar = 0x13;
    return line;
}

struct ReportedCase
{
    const char* name;
    ComLineSettings reported;
};

class RawLineTable : public ::testing::TestWithParam<ReportedCase>
{
};

TEST_P(RawLineTable, PassesEveryByteAndKeepsTheReportedRateAndFrame)
{
    const ComLineSettings& reported = GetParam().reported;
    const ComLineSettings line = RawLine(reported);
    EXPECT_TRUE(line.binary);
    EXPECT_FALSE(line.ctsFlow || line.dsrFlow || line.dsrSensitive || line.xonXoffOut || line.xonXoffIn);
    EXPECT_FALSE(line.errorsReplaced || line.nullsDropped);
    EXPECT_FALSE(line.abortOnError) << "one line error would stop every read";
    EXPECT_EQ(line.dtr, ComModemLine::Low) << "as the vendor's library leaves it";
    EXPECT_EQ(line.rts, ComModemLine::Low);
    EXPECT_EQ(line.xonChar, 0x11) << "the system refuses equal XON and XOFF";
    EXPECT_EQ(line.xoffChar, 0x13);
    EXPECT_EQ(line.baud, reported.baud);
    EXPECT_EQ(line.dataBits, reported.dataBits);
    EXPECT_EQ(line.stopBits, reported.stopBits);
    EXPECT_EQ(line.parity, reported.parity);
    EXPECT_EQ(line.parityChecked, reported.parity != ComParity::None);
}

INSTANTIATE_TEST_SUITE_P(Reported, RawLineTable,
                         ::testing::Values(ReportedCase{"AllZeroAsSomeDriversReport", ComLineSettings{}},
                                           ReportedCase{"EverythingSwitchedOn", EverythingOn()},
                                           ReportedCase{"SameFlowCharacters",
                                                        [] {
                                                            ComLineSettings line = EverythingOn();
                                                            line.xonChar = line.xoffChar = 0x11;
                                                            return line;
                                                        }()}),
                         CaseName());

struct FrameCase
{
    const char* name;
    std::uint8_t wordLength, stopBits, parity;
    std::optional<ComFrame> expected;
};

class FrameForTable : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(FrameForTable, TakesOnlyTheFramesTheBridgeOffers)
{
    const FrameCase& c = GetParam();
    const std::optional<ComFrame> frame = FrameFor(c.wordLength, c.stopBits, c.parity);
    ASSERT_EQ(frame.has_value(), c.expected.has_value());
    if (!frame)
        return;
    EXPECT_EQ(frame->dataBits, c.expected->dataBits);
    EXPECT_EQ(frame->stopBits, c.expected->stopBits);
    EXPECT_EQ(frame->parity, c.expected->parity);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameForTable,
    ::testing::Values(FrameCase{"TheLinks8N1", 8, 0, 0, ComFrame{8, ComStopBits::One, ComParity::None}},
                      FrameCase{"SevenBitsTwoStopsOdd", 7, 2, 1, ComFrame{7, ComStopBits::Two, ComParity::Odd}},
                      FrameCase{"EvenParity", 8, 0, 2, ComFrame{8, ComStopBits::One, ComParity::Even}},
                      FrameCase{"SixBits", 6, 0, 0, std::nullopt},
                      FrameCase{"OneAndAHalfStopBits", 8, 1, 0, std::nullopt},
                      FrameCase{"MarkParity", 8, 0, 3, std::nullopt}),
    CaseName());
} // namespace
