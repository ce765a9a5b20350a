#include "link/ResponseKeys.h"
#include "monitor/SettingsComparison.h"
#include "monitor/SettingsFile.h"
#include "editors/SettingsLoad.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace
{
using namespace std::chrono_literals;

// A building model's settings as its reports carry them.
DeviceSettings ReportedBuildingModel()
{
    DeviceSettings settings;
    settings.TakeIdentification(DeviceTypes::DeviceStornavelquin, "Stornavelquin v. 2.3");
    const std::pair<int, const char*> lines[] = {
        {RespRC, "516159"}, {RespRM, "1"},  {RespRZ, "30"}, {RespRY, "2"},
        {RespR0, "1E"},     {RespR0 + 2, "3C"}, {RespR0 + 4, "F"}, {RespR0 + 6, "3C"},
        {RespR0 + 8, "F"},  {RespR0 + 10, "0"}, {RespR0 + 12, "0"}, {RespR0 + 14, "0"},
        {RespR0 + 16, "0"}, {RespRG, "20"}, {RespRT, "1"},
        {RespRB, "000035E8000000FA1207010A"}};
    for (const auto& [id, value] : lines)
        settings.TakeReport(id, value);
    return settings;
}

const wxDateTime kReadAt(15, wxDateTime::Mar, 2024, 12, 0, 0);

TEST(DeviceSettings, ReportsFillTheRecordAsTheWindowReadsThem)
{
    const DeviceSettings settings = ReportedBuildingModel();
    EXPECT_TRUE(settings.Complete());
    EXPECT_EQ(settings.firmware, "2.3");
    EXPECT_EQ(settings.values[SettingSequence1], 30);
    EXPECT_EQ(settings.values[SettingBatteryInterval], 2);
    EXPECT_EQ(settings.values[SettingBatteryDay], 10);

    DeviceSettings partial = settings;
    EXPECT_FALSE(partial.TakeReport(RespRY, "65535")) << "outside the delays' range";
    EXPECT_FALSE(partial.TakeReport(RespRC, "12x"));
    EXPECT_TRUE(partial.TakeReport(RespRG, "300"));
    EXPECT_EQ(partial.values[SettingFluidThreshold], 44) << "the low byte, as shown";
    EXPECT_EQ(partial.values[SettingDelayTriggerFog], 2);

    partial.TakeIdentification(DeviceTypes::DevicePellomarix, "Pellomarix v. 1.0");
    EXPECT_FALSE(partial.values[SettingConfigurationWord]) << "another device's settings are gone";
    EXPECT_FALSE(partial.Complete());
}

TEST(SettingsFile, WhatIsWrittenReadsBackTheSame)
{
    const DeviceSettings settings = ReportedBuildingModel();
    const wxString text = SettingsFileText(settings, kReadAt);
    EXPECT_TRUE(text.StartsWith("marrowby-settings 1\n"));
    EXPECT_NE(text.Find("\nmodel = Stornavelquin\n"), wxNOT_FOUND);
    EXPECT_NE(text.Find("\ndate = 2024-03-15 12:00:00\n"), wxNOT_FOUND);
    EXPECT_NE(text.Find("\nsequence-pause-1 = 60\n"), wxNOT_FOUND);

    const SettingsFileReading reading = ReadSettingsFile(text, DeviceTypes::DeviceStornavelquin);
    ASSERT_TRUE(reading.settings) << reading.error;
    EXPECT_EQ(reading.settings->values, settings.values);
    EXPECT_EQ(reading.settings->firmware, "2.3");

    // A vehicle model's file has neither mode nor schedule.
    DeviceSettings vehicle = settings;
    vehicle.model = DeviceTypes::DevicePellomarix;
    const wxString vehicleText = SettingsFileText(vehicle, kReadAt);
    EXPECT_EQ(vehicleText.Find("operating-mode"), wxNOT_FOUND);
    EXPECT_EQ(vehicleText.Find("battery"), wxNOT_FOUND);
    EXPECT_TRUE(ReadSettingsFile(vehicleText, DeviceTypes::DevicePellomarix).settings);
}

struct BadFileCase
{
    const char* name;
    const char* from; // a line of the good file to replace (empty: the first line)
    const char* to;   // its replacement (empty: the line goes)
    const char* error;
};

void PrintTo(const BadFileCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadSettingsFile : public ::testing::TestWithParam<BadFileCase>
{
};

TEST_P(BadSettingsFile, IsRefusedWithTheLineNamed)
{
    const BadFileCase& c = GetParam();
    wxString text = SettingsFileText(ReportedBuildingModel(), kReadAt);
    ASSERT_EQ(text.Replace(wxString(c.from) + "\n", *c.to ? wxString(c.to) + "\n" : wxString(), false), 1u);
    const SettingsFileReading reading = ReadSettingsFile(text, DeviceTypes::DeviceStornavelquin);
    EXPECT_FALSE(reading.settings);
    EXPECT_EQ(reading.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsFile,
    ::testing::Values(
        BadFileCase{"not a settings file", "marrowby-settings 1", "Date;Time;Description",
                    "Line 1: this is not a Marrowby settings file."},
        BadFileCase{"a later version", "marrowby-settings 1", "marrowby-settings 2",
                    "Line 1: this version of the settings file is not known to this Marrowby."},
        BadFileCase{"another model", "model = Stornavelquin", "model = Pellomarix",
                    "Line 3: the file is for a Pellomarix, but the device is a Stornavelquin."},
        BadFileCase{"an unknown model", "model = Stornavelquin", "model = Fogmaster",
                    "Line 3: \"Fogmaster\" is no model Marrowby knows."},
        BadFileCase{"a damaged line", "fluid-threshold = 20", "fluid-threshold 20",
                    "Line 19: cannot be read; a line must be \"setting = value\"."},
        BadFileCase{"a value that is no number", "delay-trigger-to-fog = 2", "delay-trigger-to-fog = 2s",
                    "Line 9: the value of \"delay-trigger-to-fog\" is not a whole number."},
        BadFileCase{"a value out of range", "fluid-threshold = 20", "fluid-threshold = 256",
                    "Line 19: the value 256 of \"fluid-threshold\" is outside 0 to 255."},
        BadFileCase{"a negative delay", "delay-armed-to-trigger = 30", "delay-armed-to-trigger = -1",
                    "Line 8: the value -1 of \"delay-armed-to-trigger\" is outside 0 to 65534."},
        BadFileCase{"a missing setting", "test-button = 1", "",
                    "The file has no line for \"test-button\"."},
        BadFileCase{"a missing model", "model = Stornavelquin", "",
                    "The file names no model (a line \"model = ...\" is missing)."},
        BadFileCase{"a setting twice", "test-button = 1", "test-button = 1\ntest-button = 0",
                    "Line 21: \"test-button\" appears a second time (first in line 20)."},
        BadFileCase{"an unknown setting", "test-button = 1", "test-button = 1\nturbo = 1",
                    "Line 21: \"turbo\" is no setting Marrowby knows."}),
    CaseName());

TEST(SettingsFile, ASettingTheModelDoesNotHaveIsRefused)
{
    DeviceSettings vehicle = ReportedBuildingModel();
    vehicle.model = DeviceTypes::DevicePellomarix;
    wxString text = SettingsFileText(vehicle, kReadAt);
    text << "operating-mode = 1\n";
    EXPECT_EQ(ReadSettingsFile(text, DeviceTypes::DevicePellomarix).error,
              "Line 20: a Pellomarix has no setting \"operating-mode\".");
}

TEST(SettingsFile, CommentsBlankLinesAndWindowsLineEndsAreRead)
{
    wxString text = SettingsFileText(ReportedBuildingModel(), kReadAt);
    text.Replace("\n", "\r\n");
    text.Replace("test-button = 1", "\r\n# checked by hand\r\n  test-button=1  ");
    EXPECT_TRUE(ReadSettingsFile(text, DeviceTypes::DeviceStornavelquin).settings);
}

TEST(SettingsComparison, OnlyWhatDiffersIsSentOneSaveEach)
{
    const DeviceSettings device = ReportedBuildingModel();
    DeviceSettings file = device;
    file.values[SettingSequence1 + 3] = 99;
    file.values[SettingSequence1 + 7] = 98;
    file.values[SettingBatteryHour] = 8;
    file.values[SettingOperatingMode] = 2;

    const std::vector<SettingComparison> rows = CompareSettings(device, file);
    ASSERT_EQ(rows.size(), static_cast<size_t>(SettingCount));
    EXPECT_TRUE(rows[SettingSequence1 + 3].differs);
    EXPECT_FALSE(rows[SettingSequence1 + 4].differs);
    EXPECT_EQ(SavesFor(rows), (std::vector<RequestKind>{RequestKind::Mode, RequestKind::Sequence,
                                                        RequestKind::BatterySchedule}));
    EXPECT_TRUE(SavesFor(CompareSettings(device, device)).empty());

    DeviceSettings unreported = device;
    unreported.values[SettingFluidThreshold].reset();
    EXPECT_EQ(SavesFor(CompareSettings(unreported, device)),
              std::vector<RequestKind>{RequestKind::Threshold});
}

// The load's steps: each save waits for the one before, then fresh reports
// are compared with the file.
TEST(SettingsLoad, SendsOneSaveAfterTheOtherThenComparesFreshReports)
{
    const DeviceSettings file = ReportedBuildingModel();
    RequestWatch watch;
    SettingsLoad load;
    RequestWatch::Clock::time_point now{};

    SettingsLoad::Action action = load.Start(file, {RequestKind::Threshold, RequestKind::Mode}, now);
    ASSERT_EQ(action.what, SettingsLoad::Action::Send);
    EXPECT_EQ(action.save, RequestKind::Threshold);
    watch.OnWritten(SingleWrite(RequestKind::Threshold), now);
    EXPECT_EQ(load.Sent(true, watch, now).what, SettingsLoad::Action::Wait);
    watch.OnAnswer(RespSG);
    action = load.Step(watch, now);
    ASSERT_EQ(action.what, SettingsLoad::Action::Send);
    EXPECT_EQ(action.save, RequestKind::Mode);

    // The mode is never confirmed.
    watch.OnWritten(SingleWrite(RequestKind::Mode), now);
    load.Sent(true, watch, now);
    now += 3s;
    watch.OnTick(now);
    EXPECT_EQ(load.Step(watch, now).what, SettingsLoad::Action::Wait);
    EXPECT_TRUE(load.Running());

    // Reports from before count for nothing; these after it do.
    DeviceSettings reported = file;
    reported.values[SettingFluidThreshold] = 21;
    const wxString lines[][2] = {{"RC", "516159"}, {"RM", "1"}, {"RZ", "30"}, {"RY", "2"},
                                 {"RG", "21"}, {"RT", "1"}, {"RB", "000035E8000000FA1207010A"}};
    const int ids[] = {RespRC, RespRM, RespRZ, RespRY, RespRG, RespRT, RespRB};
    for (int i = 0; i < 7; ++i)
        load.OnReport(ids[i], lines[i][1]);
    EXPECT_EQ(load.Step(watch, now).what, SettingsLoad::Action::Wait) << "the sequence is not reported yet";
    const char* sequence[] = {"1E", "3C", "F", "3C", "F", "0", "0", "0", "0"};
    for (int i = 0; i < 9; ++i)
        load.OnReport(RespR0 + 2 * i, sequence[i]);
    EXPECT_EQ(load.Step(watch, now).what, SettingsLoad::Action::Finished);
    EXPECT_EQ(load.NotConfirmed(), std::vector<RequestKind>{RequestKind::Mode});
    EXPECT_EQ(load.NotAsInFile(), std::vector<SettingId>{SettingFluidThreshold});
    EXPECT_EQ(load.AsInFile().size(), static_cast<size_t>(SettingCount - 1));
    EXPECT_FALSE(load.Succeeded());
}

TEST(SettingsLoad, SettingsNeverReportedAgainAreNotAsInTheFile)
{
    const DeviceSettings file = ReportedBuildingModel();
    RequestWatch watch;
    SettingsLoad load;
    RequestWatch::Clock::time_point now{};
    EXPECT_EQ(load.Start(file, {}, now).what, SettingsLoad::Action::Wait);
    load.OnReport(RespRG, "20");
    EXPECT_EQ(load.Step(watch, now + 9s).what, SettingsLoad::Action::Wait);
    EXPECT_EQ(load.Step(watch, now + 10s).what, SettingsLoad::Action::Finished);
    EXPECT_EQ(load.AsInFile(), std::vector<SettingId>{SettingFluidThreshold});
    EXPECT_FALSE(load.Succeeded());
}
} // namespace
