/*
 * Compares the request texts built by RequestText with the exact characters expected, covering
 * number formats, range edges and differences between device models.
 */
#include "link/RequestText.h"

#include <gtest/gtest.h>

namespace
{
TEST(RequestText, ArgumentsAreEncodedAsTheDeviceReadsThem)
{
    // Outputs 1 to 4 become the bits 1, 2, 4 and 8, and 0 selects none. Sequence values are four
    // hex digits of the low 16 bits: 300 gives 012c, and 65554 (hex 10012) gives 0012. Battery
    // arguments are two hex digits each, so 23, 1, 30 end as 17011e.
    const struct
    {
        wxString text;
        const char* expected;
    } cases[] = {
        {RequestText::EnableTB(true), "ST1"},
        {RequestText::EnableTB(false), "ST0"},
        {RequestText::Squawking(true), "SQ1"},
        {RequestText::Squawking(false), "SQ0"},
        {*RequestText::Output(0), "SO0"},
        {*RequestText::Output(1), "SO1"},
        {*RequestText::Output(2), "SO2"},
        {*RequestText::Output(3), "SO4"},
        {*RequestText::Output(4), "SO8"},
        {RequestText::Mode(2), "SM02"},
        {RequestText::Delay(-1), "SZ-1"},
        {RequestText::Delay(32767), "SZ32767"},
        {RequestText::FogDelay(0), "SY0"},
        {RequestText::Sequence(2, 300), "S2012c"},
        {RequestText::Sequence(2, 65554), "S20012"},
        {RequestText::FluidThreshold(255), "SG255"},
        {RequestText::HemSetpoint(-42), "HS-42"},
        {RequestText::BatteryInterval(BatteryIntervalWeekly, 7, 1, 0), "SB02070100"},
        {RequestText::BatteryInterval(BatteryIntervalTestNow, 23, 1, 30), "SB0517011e"},
        {RequestText::BatteryInterval(BatteryIntervalMonthly, 255, 1, 255), "SB01ff01ff"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
    // There is no fifth output, so the result is empty and must not be dereferenced as above.
    EXPECT_FALSE(RequestText::Output(5));
}

TEST(RequestText, ClockCarriesTheWeekdayOnlyForTheBuildingModel)
{
    // A Tuesday, which the longer text carries as a final 02.
    const wxDateTime tuesday(5, wxDateTime::Mar, 2024, 14, 7, 9);
    EXPECT_EQ(RequestText::DateTime(DeviceTypes::DevicePellomarix, tuesday), "SD050324140709");
    EXPECT_EQ(RequestText::DateTime(DeviceTypes::DeviceStornavelquin, tuesday), "SD05032414070902");
}

TEST(RequestText, ConfigurationWordPerModel)
{
    // The same three flags add up to 512 + 8 + 4 for one model and 8192 + 512 + 4 for the other,
    // so bit positions depend on the model.
    ConfFlags flags{};
    flags[ConfInput3Enabled] = true;
    flags[ConfInput4Inverted] = true;
    flags[ConfOutput1Enabled] = true;
    EXPECT_EQ(RequestText::Configuration(DeviceTypes::DevicePellomarix, flags), "SC524");
    EXPECT_EQ(RequestText::Configuration(DeviceTypes::DeviceStornavelquin, flags), "SC8708");
}
} // namespace
