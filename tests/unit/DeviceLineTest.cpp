// One decoding of each device line: what the line means, and the settings it
// reports to the record that a settings file is written from. The Settings
// page shows the same meaning, so the two cannot disagree.
#include "link/ResponseKeys.h"
#include "monitor/DeviceLine.h"
#include "monitor/SettingsFile.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace
{
struct LineCase
{
    const char* name;
    DeviceType model;
    int key;
    const char* value;
    std::optional<long long> number;
    std::vector<std::pair<SettingId, long long>> settings;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeviceLineTable : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(DeviceLineTable, MeansTheSameToTheRecordAndThePage)
{
    const LineCase& c = GetParam();
    const DeviceLine line = DecodeDeviceLine(c.model, c.key, c.value);
    EXPECT_EQ(line.key, c.key);
    EXPECT_EQ(line.text, c.value);
    EXPECT_EQ(line.number, c.number);
    EXPECT_EQ(SettingsIn(line), c.settings);
}

constexpr DeviceType kPellomarix = DeviceTypes::DevicePellomarix;
constexpr DeviceType kXL = DeviceTypes::DevicePellomarixXL;
constexpr DeviceType kBuilding = DeviceTypes::DeviceStornavelquin;

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceLineTable,
    ::testing::Values(
        LineCase{"erased memory in a sequence value", kPellomarix, RespR0, "FFFF", 65535,
                 {{SettingSequence1, 65535}}},
        LineCase{"the last sequence value", kPellomarix, RespR0 + 16, "12c", 300,
                 {{SettingSequence9, 300}}},
        LineCase{"the tenth value is no setting", kPellomarix, RespR9, "ff", 255, {}},
        LineCase{"a damaged sequence value", kPellomarix, RespR0 + 2, "1x", std::nullopt, {}},
        LineCase{"an acknowledgement carries no number", kPellomarix, RespS0 + 6, "", std::nullopt, {}},
        LineCase{"a delay", kPellomarix, RespRZ, "65534", 65534, {{SettingDelayArmedTrigger, 65534}}},
        LineCase{"a delay beyond the editors' range", kPellomarix, RespRY, "65535", std::nullopt, {}},
        LineCase{"the threshold's low byte", kXL, RespRG, "300", 44, {{SettingFluidThreshold, 44}}},
        LineCase{"the test button enabled", kXL, RespRT, "1", 1, {{SettingTestButton, 1}}},
        LineCase{"any other test button state is disabled", kXL, RespRT, "2", 0, {{SettingTestButton, 0}}},
        LineCase{"a mode", kBuilding, RespRM, "3", 3, {{SettingOperatingMode, 3}}},
        LineCase{"no such mode", kBuilding, RespRM, "4", std::nullopt, {}},
        LineCase{"a configuration word", kBuilding, RespRC, "516159", 516159,
                 {{SettingConfigurationWord, 516159}}},
        LineCase{"faults in hexadecimal", kBuilding, RespRE, "1A", 26, {}},
        LineCase{"no level sensor", kXL, RespRF, "-1", -1, {}},
        LineCase{"the XL's battery in millivolts", kXL, RespRB, "13800", 13800, {}},
        LineCase{"the building model's battery record", kBuilding, RespRB, "000035E8000000FA1207010A",
                 std::nullopt,
                 {{SettingBatteryInterval, 2},
                  {SettingBatteryHour, 7},
                  {SettingBatteryWeekday, 1},
                  {SettingBatteryDay, 10}}},
        LineCase{"a schedule field outside its range", kBuilding, RespRB, "000035E8000000FA12ff0100",
                 std::nullopt,
                 {{SettingBatteryInterval, 2}, {SettingBatteryWeekday, 1}, {SettingBatteryDay, 0}}},
        LineCase{"a battery record from the Pellomarix", kPellomarix, RespRB, "13800", std::nullopt, {}},
        LineCase{"the setpoint", kPellomarix, RespHS, "-5", -5, {}},
        LineCase{"an unknown key", kPellomarix, 0, "12", std::nullopt, {}}),
    CaseName());

TEST(DeviceLine, TheClockAndTheBatteryRecordAreDecodedWhole)
{
    const DeviceLine clock = DecodeDeviceLine(kBuilding, RespRD, "050324140709");
    ASSERT_TRUE(clock.clock);
    EXPECT_EQ(clock.clock->Format("%Y-%m-%d %H:%M:%S"), "2024-03-05 14:07:09");
    EXPECT_FALSE(DecodeDeviceLine(kBuilding, RespRD, "310224140709").clock) << "no 31 February";

    const DeviceLine battery = DecodeDeviceLine(kBuilding, RespRB, "000035E8000000FA1207010A");
    EXPECT_EQ(BatteryStatusText(battery.battery), "13.800 V, 0.250 A, status: okay");
}

// Erased memory reads FFFF: what the device reports is what the file holds.
TEST(DeviceLine, ASequenceValueOfErasedMemoryIsSavedAsReported)
{
    DeviceSettings settings;
    settings.TakeIdentification(kPellomarix, "Pellomarix v. 2.3");
    const std::pair<int, const char*> lines[] = {
        {RespRC, "2044"}, {RespRZ, "30"}, {RespRY, "2"}, {RespRG, "20"}, {RespRT, "0"}};
    for (const auto& [key, value] : lines)
        settings.Take(DecodeDeviceLine(kPellomarix, key, value));
    for (int index = 0; index < 9; ++index)
        settings.Take(DecodeDeviceLine(kPellomarix, RespR0 + 2 * index, index == 0 ? "FFFF" : "1E"));
    ASSERT_TRUE(settings.Complete());
    EXPECT_NE(SettingsFileText(settings, wxDateTime::Now()).Find("\nsequence-fog-1 = 65535\n"),
              wxNOT_FOUND);
}
} // namespace
