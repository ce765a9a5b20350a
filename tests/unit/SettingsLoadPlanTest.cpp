// What loading a file does, decided before anything is sent: what an early
// firmware does not take stays as the device has it and is named; what the
// device never reports goes out and is named as not checked.
#include "settings/SettingsLoadPlan.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace
{
DeviceSettings Settings(DeviceType model, const char* identification, long long word, long long delayFog)
{
    DeviceSettings settings;
    settings.TakeIdentification(model, identification);
    for (int setting = 0; setting < SettingCount; ++setting)
        if (ModelHasSetting(model, static_cast<SettingId>(setting)))
            settings.values[setting] = 0;
    settings.values[SettingConfigurationWord] = word;
    settings.values[SettingDelayTriggerFog] = delayFog;
    return settings;
}

struct PlanCase
{
    const char* name;
    DeviceSettings device;
    DeviceSettings file;
    long long wordSent;
    long long delaySent;
    std::vector<wxString> notTaken;
    std::vector<wxString> notChecked;
    std::vector<RequestKind> saves;
};

void PrintTo(const PlanCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsLoadPlanTable : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(SettingsLoadPlanTable, KeepsToWhatTheDeviceTakesAndReports)
{
    const PlanCase& c = GetParam();
    const SettingsLoadPlan plan = PlanSettingsLoad(c.device, c.file);
    EXPECT_EQ(plan.file.values[SettingConfigurationWord], c.wordSent);
    EXPECT_EQ(plan.file.values[SettingDelayTriggerFog], c.delaySent);
    EXPECT_EQ(std::vector<wxString>(plan.notTaken.begin(), plan.notTaken.end()), c.notTaken);
    EXPECT_EQ(std::vector<wxString>(plan.notChecked.begin(), plan.notChecked.end()), c.notChecked);
    EXPECT_EQ(plan.saves, c.saves);
}

constexpr DeviceType kPellomarix = DeviceTypes::DevicePellomarix;
constexpr DeviceType kXL = DeviceTypes::DevicePellomarixXL;
// The Pellomarix stops fog by disarming with bit 11, the XL's level indicator
// when armed is bit 14, its output 3 inverted bit 13, its 2nd sabotage switch bit 12.
constexpr long long kDisarm = 1 << 11;
constexpr long long kLevelWhenArmed = 1 << 14;
constexpr long long kOutput3Inverted = 1 << 13;
constexpr long long kSabotage2 = 1 << 12;

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoadPlanTable,
    ::testing::Values(
        PlanCase{"the first Pellomarix keeps fog by disarming off and its delay after a trigger",
                 Settings(kPellomarix, "Pellomarix v. 1.0", 0x8, 2),
                 Settings(kPellomarix, "Pellomarix v. 2.3", 0x8 | kDisarm, 5), 0x8, 2,
                 {"fog generation can be terminated by disarming", "trigger -> fog"}, {}, {}},
        PlanCase{"a later Pellomarix takes everything",
                 Settings(kPellomarix, "Pellomarix v. 2.3", 0x8, 2),
                 Settings(kPellomarix, "Pellomarix v. 1.0", 0x8 | kDisarm, 5), 0x8 | kDisarm, 5, {}, {},
                 {RequestKind::Configuration, RequestKind::Delays}},
        PlanCase{"the early XL keeps its level indicator when armed and output 3 inverted off",
                 Settings(kXL, "PellomarixXL v. 2.0 1.1", 0x8, 2),
                 Settings(kXL, "PellomarixXL v. 2.0", 0x8 | kLevelWhenArmed | kOutput3Inverted, 2), 0x8,
                 2, {"enable level indicator when armed", "Output 3: error inverted"},
                 {"2nd sabotage switch enabled"},
                 {RequestKind::Configuration}},
        // The device reports the word without the 2nd sabotage switch: its
        // report matches the file, yet the switch may not.
        PlanCase{"the XL's 2nd sabotage switch goes out, unchecked",
                 Settings(kXL, "PellomarixXL v. 2.0", 0x8, 2),
                 Settings(kXL, "PellomarixXL v. 2.0", 0x8 | kSabotage2, 2), 0x8 | kSabotage2, 2, {},
                 {"2nd sabotage switch enabled"}, {RequestKind::Configuration}}),
    CaseName());
} // namespace
