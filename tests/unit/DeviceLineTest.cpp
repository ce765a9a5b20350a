// One decoding of each device line: what the line means, and the settings it
// reports to the record that a settings file is written from. The Settings
// page shows the same meaning, so the two cannot disagree.
#include "device/DeviceLine.h"
#include "link/ResponseKeys.h"
#include "settings/SettingsFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/SettingsFileAsBefore.h"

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
        LineCase{"a delay beyond the editors' range", kPellomarix, RespRY, "65535", 65535,
                 {{SettingDelayTriggerFog, 65535}}},
        LineCase{"a negative delay", kPellomarix, RespRZ, "-1", -1, {{SettingDelayArmedTrigger, -1}}},
        LineCase{"a damaged delay", kPellomarix, RespRZ, "3O", std::nullopt, {}},
        LineCase{"the threshold's low byte", kXL, RespRG, "300", 44, {{SettingFluidThreshold, 44}}},
        LineCase{"the test button enabled", kXL, RespRT, "1", 1, {{SettingTestButton, 1}}},
        LineCase{"any other test button state is disabled", kXL, RespRT, "2", 0, {{SettingTestButton, 0}}},
        LineCase{"a mode", kBuilding, RespRM, "3", 3, {{SettingOperatingMode, 3}}},
        LineCase{"no such mode", kBuilding, RespRM, "4", 4, {{SettingOperatingMode, 4}}},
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
                 {{SettingBatteryInterval, 2},
                  {SettingBatteryHour, 255},
                  {SettingBatteryWeekday, 1},
                  {SettingBatteryDay, 0}}},
        LineCase{"a schedule kind beyond the buttons", kBuilding, RespRB, "000035E8000000FA1f071e1f",
                 std::nullopt,
                 {{SettingBatteryInterval, 15},
                  {SettingBatteryHour, 7},
                  {SettingBatteryWeekday, 30},
                  {SettingBatteryDay, 31}}},
        LineCase{"a short battery record", kBuilding, RespRB, "000035E8000000FA1207",
                 std::nullopt,
                 {{SettingBatteryInterval, 2}, {SettingBatteryHour, 7}}},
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

// A building model reporting every setting once; a case's report comes after.
const std::pair<int, const char*> kBuildingReports[] = {
    {RespRC, "385087"}, {RespRM, "0"},      {RespRZ, "30"},     {RespRY, "2"},
    {RespR0, "1E"},     {RespR0 + 2, "3C"}, {RespR0 + 4, "F"},  {RespR0 + 6, "3C"},
    {RespR0 + 8, "F"},  {RespR0 + 10, "0"}, {RespR0 + 12, "0"}, {RespR0 + 14, "0"},
    {RespR0 + 16, "0"}, {RespRG, "20"},     {RespRT, "0"},      {RespRB, "000035E8000000FA12070100"}};

// What a device reports, at the edges of what the editors send and beyond:
// the record is complete, the file holds the value as reported, and loading
// the file takes what the editors could send and refuses the rest by its line.
struct ReportedCase
{
    const char* name;
    int key;
    const char* value;
    const char* saved;     // the file's lines for it
    const char* loadError; // empty: the file loads
};

void PrintTo(const ReportedCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReportedSettings : public ::testing::TestWithParam<ReportedCase>
{
};

TEST_P(ReportedSettings, AreSavedAsReportedAndLoadedWhenTheEditorsSendThem)
{
    const ReportedCase& c = GetParam();
    DeviceSettings settings;
    settings.TakeIdentification(kBuilding, "Stornavelquin v. 2.3");
    for (const auto& [key, value] : kBuildingReports)
        if (key != c.key)
            settings.Take(DecodeDeviceLine(kBuilding, key, value));
    EXPECT_FALSE(settings.Complete());
    EXPECT_TRUE(settings.Take(DecodeDeviceLine(kBuilding, c.key, c.value)));
    ASSERT_TRUE(settings.Complete()) << "a file can be saved";

    const wxString text = AsWrittenBefore(SettingsFileText(settings, wxDateTime::Now()));
    EXPECT_NE(text.Find(wxString("\n") + c.saved + "\n"), wxNOT_FOUND) << text;
    const SettingsFileReading reading = ReadSettingsFile(text, kBuilding);
    EXPECT_EQ(reading.error, c.loadError);
    if (!*c.loadError)
    {
        ASSERT_TRUE(reading.settings);
        EXPECT_EQ(reading.settings->values, settings.values);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportedSettings,
    ::testing::Values(
        ReportedCase{"the longest delay", RespRZ, "65534", "delay-armed-to-trigger = 65534", ""},
        ReportedCase{"no delay", RespRY, "0", "delay-trigger-to-fog = 0", ""},
        ReportedCase{"a delay of erased memory", RespRY, "65535", "delay-trigger-to-fog = 65535",
                     "Line 9: the value 65535 of \"delay-trigger-to-fog\" is outside 0 to 65534."},
        ReportedCase{"a negative delay", RespRZ, "-1", "delay-armed-to-trigger = -1",
                     "Line 8: the value -1 of \"delay-armed-to-trigger\" is outside 0 to 65534."},
        ReportedCase{"the longest sequence value", RespR0 + 16, "FFFE", "sequence-fog-5 = 65534", ""},
        ReportedCase{"a sequence value of erased memory", RespR0 + 16, "FFFF", "sequence-fog-5 = 65535",
                     "Line 18: the value 65535 of \"sequence-fog-5\" is outside 0 to 65534."},
        ReportedCase{"the last mode", RespRM, "3", "operating-mode = 3", ""},
        ReportedCase{"a mode the editors do not send", RespRM, "4", "operating-mode = 4",
                     "Line 7: the value 4 of \"operating-mode\" is outside 0 to 3."},
        ReportedCase{"the battery lists' last entries", RespRB, "000035E8000000FA1417061e",
                     "battery-test-interval = 4\nbattery-test-hour = 23\nbattery-test-weekday = 6\n"
                     "battery-test-day = 30",
                     ""},
        ReportedCase{"battery lists without a choice", RespRB, "000035E8000000FA11ffffff",
                     "battery-test-hour = 255\nbattery-test-weekday = 255\nbattery-test-day = 255", ""},
        ReportedCase{"a battery hour beyond the list", RespRB, "000035E8000000FA1118ffff",
                     "battery-test-hour = 24",
                     "Line 22: the value 24 of \"battery-test-hour\" is neither within 0 to 23 nor 255 "
                     "(no choice)."},
        ReportedCase{"a battery schedule beyond the buttons", RespRB, "000035E8000000FA15070100",
                     "battery-test-interval = 5",
                     "Line 21: the value 5 of \"battery-test-interval\" is outside 0 to 4."}),
    CaseName());
} // namespace
