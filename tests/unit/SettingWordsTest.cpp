// The settings in a technician's words: values as the page's lists and
// fields show them, options of the configuration word by the page's captions,
// and what the status line names of a configuration write.
#include "link/RequestText.h"
#include "settings/OptionChanges.h"
#include "settings/SettingsComparison.h"
#include "settings/SettingWords.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace
{
struct ValueCase
{
    const char* name;
    SettingId setting;
    long long value;
    const char* words;
};

void PrintTo(const ValueCase& c, std::ostream* out)
{
    *out << c.name;
}

class ValueWords : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(ValueWords, ReadAsThePageShowsThem)
{
    EXPECT_EQ(ValueInWords(GetParam().setting, GetParam().value), GetParam().words);
}

// The day is kept one lower than it is read, so 0 is the 1st and 30 the 31st, while 255 means that
// the list has no choice. A number the list does not hold is shown as it is, mode 9 as "9", so an
// unexpected value stays visible. Delays show a bare number where the pause gets its "sec.".
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueWords,
    ::testing::Values(
        ValueCase{"mode by its list entry", SettingOperatingMode, 2,
                  "panic mode: one arming area and one panic button with set/unset"},
        ValueCase{"schedule numbered as the device numbers it", SettingBatteryInterval, 1, "monthly"},
        ValueCase{"schedule when becoming set", SettingBatteryInterval, 4, "when becoming set"},
        ValueCase{"noon", SettingBatteryHour, 12, "12:00 PM"},
        ValueCase{"Sunday is the device's 0", SettingBatteryWeekday, 0, "Sunday"},
        ValueCase{"Monday is the device's 1", SettingBatteryWeekday, 1, "Monday"},
        ValueCase{"the day counts from 0", SettingBatteryDay, 0, "1st"},
        ValueCase{"the last day", SettingBatteryDay, 30, "31st"},
        ValueCase{"a list without a choice", SettingBatteryDay, 255, "nothing chosen"},
        ValueCase{"pause in seconds", static_cast<SettingId>(SettingSequence1 + 1), 60, "60 sec."},
        ValueCase{"test button", SettingTestButton, 1, "enabled"},
        ValueCase{"a mode the list does not hold", SettingOperatingMode, 9, "9"},
        ValueCase{"a delay, which the page gives no unit", SettingDelayArmedTrigger, 30, "30"}),
    CaseName());

// Each kind takes only the fields it uses: weekly leaves out day 10, monthly leaves out weekday 1,
// daily leaves out both. The last two kinds take none, so hour 7 does not show for a disabled
// schedule and the 255s do not turn into "nothing chosen".
TEST(ScheduleWords, NameWhatEachKindUsesOfTheLists)
{
    // Interval, hour 7, weekday 1 (Monday), day 10 (the 11th).
    EXPECT_EQ(ScheduleInWords(BatteryIntervalWeekly, 7, 1, 10), "weekly, Monday, 7:00 AM");
    EXPECT_EQ(ScheduleInWords(BatteryIntervalMonthly, 7, 1, 10), "monthly, 11th, 7:00 AM");
    EXPECT_EQ(ScheduleInWords(BatteryIntervalDaily, 7, 1, 10), "daily, 7:00 AM");
    EXPECT_EQ(ScheduleInWords(BatteryIntervalDisabled, 7, 1, 10), "disabled");
    EXPECT_EQ(ScheduleInWords(BatteryIntervalWhenArmed, 255, 255, 255), "when becoming set");
}

// The second argument is the operating mode, which renames inputs of the building model: input 4
// is verification 2 in mode 1 and trigger 2 in mode 0. The last call gives neither model nor mode,
// as that option's caption names no input or output.
TEST(OptionCaptions, NameTheInputOrOutputAsTheModelsPageDoes)
{
    EXPECT_EQ(OptionCaption(DeviceTypes::DevicePellomarix, 0, ConfInput3Enabled),
              "Input 3: trigger 1 (pos.) enabled");
    EXPECT_EQ(OptionCaption(DeviceTypes::DeviceStornavelquin, 1, ConfInput4Enabled),
              "Input 4: verification 2 enabled") << "as the area mode names input 4";
    EXPECT_EQ(OptionCaption(DeviceTypes::DeviceStornavelquin, 0, ConfInput4Inverted),
              "Input 4: trigger 2 inverted");
    EXPECT_EQ(OptionCaption(DeviceTypes::DevicePellomarixXL, 0, ConfOutput3Inverted),
              "Output 3: error inverted");
    EXPECT_EQ(OptionCaption(DeviceTypes::DeviceStornavelquin, 0, ConfOutput4Enabled),
              "Output 4: fault enabled");
    EXPECT_EQ(OptionCaption(ConfDisarmStopsFog), "fog generation can be terminated by disarming");
}

// The tester's pair: the device reports 61468, the file holds 516159.
TEST(ComparisonLines, GiveTheWordByTheOptionsThatDiffer)
{
    // 61468 is 0xF01C and 516159 is 0x7E03F. They differ in bits 0, 1, 5, 12, 16, 17 and 18, which
    // makes the seven option lines expected below. Bits set in both, such as 2, 3 and 4 for inputs
    // 3 to 5, give no line.
    const std::vector<SettingComparison> rows = {
        {SettingConfigurationWord, 61468, 516159, true},
        {SettingOperatingMode, 0, 0, false},
        {SettingBatteryInterval, 3, 2, true},
        {SettingBatteryDay, 0, 10, true},
    };
    const std::vector<ComparisonLine> lines = ComparisonLines(DeviceTypes::DeviceStornavelquin, rows);

    std::vector<std::string> options;
    // Option lines are picked by how their captions begin. One that begins differently would not
    // be gathered here, but the count of lines further down would then be wrong.
    for (const ComparisonLine& line : lines)
        if (line.setting.StartsWith("Input") || line.setting.StartsWith("Output") ||
            line.setting.StartsWith("2nd") || line.setting == "AND" ||
            line.setting.StartsWith("fog"))
        {
            EXPECT_TRUE(line.differs) << line.setting;
            options.push_back((line.setting + ": " + line.device + " -> " + line.file).ToStdString());
        }
    const std::vector<std::string> expected = {
        "Input 1: set/unset enabled: off -> on",
        "Input 2: verification enabled: off -> on",
        "Input 6: fire alarm enabled: off -> on",
        "AND: on -> off",
        "fog generation can be terminated by disarming: off -> on",
        "Output 4: fault enabled: off -> on",
        "2nd sabotage switch enabled: off -> on",
    };
    EXPECT_EQ(options, expected) << "only the options that differ, by the page's captions";

    // The word's row gives seven lines and each of the other three rows gives one, after the
    // options and in the order of the rows: ten in all. The mode is equal on both sides and still
    // has its line, marked as not differing.
    ASSERT_EQ(lines.size(), expected.size() + 3);
    EXPECT_EQ(lines[expected.size()].setting, "Operating mode");
    EXPECT_EQ(lines[expected.size()].file, "normal mode: three triggers ored");
    EXPECT_FALSE(lines[expected.size()].differs);
    EXPECT_EQ(lines[expected.size() + 1].device, "daily");
    EXPECT_EQ(lines[expected.size() + 1].file, "weekly");
    EXPECT_EQ(lines[expected.size() + 2].file, "11th") << "the day, not the day minus one";
}

TEST(ComparisonLines, GiveAWordWithoutDifferencesAsOneLine)
{
    const std::vector<ComparisonLine> same =
        ComparisonLines(DeviceTypes::DevicePellomarix, {{SettingConfigurationWord, 1852, 1852, false}});
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0].setting, "Configuration word");
    EXPECT_EQ(same[0].device, "as in the file");
    EXPECT_FALSE(same[0].differs);

    // The PellomarixXL never reports its second sabotage switch: it goes out
    // unchecked, and the comparison says so however the rest compares.
    const std::vector<ComparisonLine> xl =
        ComparisonLines(DeviceTypes::DevicePellomarixXL, {{SettingConfigurationWord, 1852, 1852, true}});
    ASSERT_EQ(xl.size(), 1u);
    EXPECT_EQ(xl[0].setting, "2nd sabotage switch enabled");
    EXPECT_EQ(xl[0].device, "not reported");
    // Both words are 1852, so this line comes from the model and not from a differing bit; its
    // file side shows the option's state in the file's word.
    EXPECT_EQ(xl[0].file, "off");
    EXPECT_TRUE(xl[0].differs);
}

// Each word is compared with the one last reported or written, and only the options whose bits
// changed are named. 1852 has bits 2 to 5 and 8 to 10 set, so bit 11 can be turned on below and
// bits 8 and 2 turned off.
TEST(OptionChanges, NameWhatAWriteChangesOfTheDevicesWord)
{
    const DeviceType model = DeviceTypes::DevicePellomarix;
    OptionChanges changes;
    EXPECT_EQ(changes.Written(model, 0, 1852), "") << "nothing known of the device's word yet";

    changes.Reported(model, 1852);
    const long long disarm = 1LL << 11; // fog generation can be terminated by disarming
    EXPECT_EQ(changes.Written(model, 0, 1852 | disarm),
              "\"fog generation can be terminated by disarming\" on");
    // A second click before the device's next report names only itself.
    EXPECT_EQ(changes.Written(model, 0, (1852 | disarm) & ~(1LL << 8)), "\"AND\" off");
    // The write just before made its word the new base: 1852 + 2048 - 256 = 3644 compared with
    // itself names nothing.
    EXPECT_EQ(changes.Written(model, 0, (1852 | disarm) & ~(1LL << 8)), "") << "the same word again";

    // The device's report decides again, whatever was written.
    changes.Reported(model, 1852);
    // Against the reported 1852 only bit 2 differs. Had the written 3644 stayed the base, bits 8
    // and 11 would be named too.
    EXPECT_EQ(changes.Written(model, 0, 1852 & ~(1LL << 2)), "\"Input 3: trigger 1 (pos.) enabled\" off");
}
} // namespace
