// The one way a setting is written: which requests each save sends, what each
// acknowledgement continues, and what the building model's mode forces on.
// Fed as the window and the command line feed it, checked on the wire.
#include "link/ResponseKeys.h"
#include "settings/SettingSaves.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeBridge.h"

#include <gtest/gtest.h>
#include <map>

namespace
{
// Values by setting; the rest are 0.
using Values = std::map<SettingId, long long>;

// The map is copied into the returned function, so it stays usable after the temporary map of a
// case is gone. A setting the map lacks reads as 0: a schedule save given no day ends in 00.
SaveValues From(const Values& values)
{
    return [values](SettingId setting) {
        const auto found = values.find(setting);
        return found == values.end() ? 0 : found->second;
    };
}

// One step: a save started with its values (by whom: the editors or a file),
// or a line from the device; and the bytes written after it.
struct SaveStep
{
    enum What
    {
        StartSave,
        Line
    } what;
    RequestKind save;
    Values values;
    // Counts for a Line step only: the response key handed to DecodeDeviceLine, with an empty
    // value beside it.
    int key;
    const char* written;
};

SaveStep Start(RequestKind save, Values values, const char* written)
{
    return {SaveStep::StartSave, save, std::move(values), 0, written};
}
SaveStep Ack(int key, const char* written)
{
    return {SaveStep::Line, RequestKind::Sequence, {}, key, written};
}

struct SaveCase
{
    const char* name;
    const char* model;
    std::vector<SaveStep> steps;
    std::vector<RequestKind> ended; // the chains whose end was told, in order
};

void PrintTo(const SaveCase& c, std::ostream* out)
{
    *out << c.name;
}

// The keys of the nine sequence values lie two apart, so index 8 is RespS0 + 16. Index 9 gives
// RespS0 + 18, one past the last value; a case below uses it to show that no request follows.
int SequenceAck(int index)
{
    return RespS0 + 2 * index;
}

// The editors' values, served for an acknowledgement nobody started here.
const Values kEditors = {{static_cast<SettingId>(SettingSequence1 + 1), 0x21}, {SettingDelayTriggerFog, 7}};

class SettingSavesTable : public ::testing::TestWithParam<SaveCase>
{
};

// Each step is judged on its own bytes: TakeWritten has to hand over just what came since the call
// before, or a step would see its predecessor's request again. The ended chains are gathered over
// the whole case and compared once, so their order and number count, not the step at which each
// was told.
TEST_P(SettingSavesTable, SendsEachRequestWhenItsTurnComes)
{
    FakeBridge bridge;
    bridge.Add(GetParam().model);
    Com com;
    ASSERT_TRUE(com.Open());
    SettingSaves saves(com);
    saves.ServeEditors(From(kEditors));
    std::vector<RequestKind> ended;
    // Set before the first step, so that the end of a chain started there is heard as well.
    saves.OnChainEnd([&ended](RequestKind chain) { ended.push_back(chain); });

    int step = 0;
    for (const SaveStep& s : GetParam().steps)
    {
        if (s.what == SaveStep::StartSave)
            EXPECT_TRUE(saves.Start(s.save, From(s.values))) << "step " << step;
        else
            saves.TakeLine(DecodeDeviceLine(com.GetDeviceType(), s.key, ""));
        EXPECT_EQ(bridge.TakeWritten(0), s.written) << "after step " << step;
        ++step;
    }
    EXPECT_EQ(ended, GetParam().ended);
}

// Multiples of 16 tell the values apart on the wire and show the base: index 0 holds 16 and must
// go out as 0010, index 8 holds 144 and must go out as 0090. A value sent in decimal or out of
// turn changes the text.
Values Sequence()
{
    Values values;
    for (int index = 0; index < 9; ++index)
        values[static_cast<SettingId>(SettingSequence1 + index)] = 16 * (index + 1);
    return values;
}

// The start sends the first value only. The acknowledgement of index i then releases value i + 1,
// so the one for index 0 brings S10020, and the ninth acknowledgement writes nothing more.
std::vector<SaveStep> WholeSequence()
{
    std::vector<SaveStep> steps{Start(RequestKind::Sequence, Sequence(), "S00010\r")};
    const char* const next[] = {"S10020\r", "S20030\r", "S30040\r", "S40050\r",
                                "S50060\r", "S60070\r", "S70080\r", "S80090\r"};
    for (int index = 0; index < 8; ++index)
        steps.push_back(Ack(SequenceAck(index), next[index]));
    steps.push_back(Ack(SequenceAck(8), ""));
    return steps;
}

// A delay of 40000 goes out as 40000 - 65536 = -25536. The schedule is four bytes in hex:
// interval, hour, weekday, day, so 2, 7, 1 and no day give 02070100. In normal mode the word 0x3
// has none of inputs 3 to 5, so bit 2 is added and 7 goes out, while 0x10 already has input 5 and
// stays 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingSavesTable,
    ::testing::Values(
        SaveCase{"the sequence value by value", "Pellomarix", WholeSequence(), {RequestKind::Sequence}},
        SaveCase{"the delays one after the other, as signed 16 bits",
                 "Pellomarix",
                 {Start(RequestKind::Delays,
                        {{SettingDelayArmedTrigger, 30}, {SettingDelayTriggerFog, 40000}}, "SZ30\r"),
                  Ack(RespSZ, "SY-25536\r"), Ack(RespSY, "")},
                 {RequestKind::Delays}},
        SaveCase{"an acknowledgement nobody asked for continues the editors' chain",
                 "Pellomarix",
                 {Ack(SequenceAck(0), "S10021\r"), Ack(RespSZ, "SY7\r"), Ack(SequenceAck(9), "")},
                 {}},
        SaveCase{"after a file's chain ends, the editors' values serve again",
                 "Pellomarix",
                 {Start(RequestKind::Delays, {{SettingDelayTriggerFog, 2}}, "SZ0\r"),
                  Ack(RespSZ, "SY2\r"), Ack(RespSY, ""), Ack(RespSZ, "SY7\r")},
                 {RequestKind::Delays}},
        SaveCase{"single saves",
                 "PellomarixXL",
                 {Start(RequestKind::Threshold, {{SettingFluidThreshold, 255}}, "SG255\r"),
                  Start(RequestKind::TestButton, {{SettingTestButton, 1}}, "ST1\r"),
                  Start(RequestKind::TestButton, {{SettingTestButton, 0}}, "ST0\r"),
                  Ack(RespSG, "")},
                 {}},
        SaveCase{"the battery schedule and the test",
                 "Stornavelquin",
                 {Start(RequestKind::BatterySchedule,
                        {{SettingBatteryInterval, 2}, {SettingBatteryHour, 7}, {SettingBatteryWeekday, 1}},
                        "SB02070100\r"),
                  Start(RequestKind::BatterySchedule,
                        {{SettingBatteryInterval, BatteryIntervalTestNow}, {SettingBatteryHour, 255}},
                        "SB05ff0000\r"),
                  Start(RequestKind::Mode, {{SettingOperatingMode, 2}}, "SM02\r")},
                 {}},
        // Inputs 3, 4 and 5 are bits 2, 3 and 4 of the building model's word.
        SaveCase{"normal mode needs a trigger input",
                 "Stornavelquin",
                 {Start(RequestKind::Configuration,
                        {{SettingConfigurationWord, 0x3}, {SettingOperatingMode, 0}}, "SC7\r")},
                 {}},
        SaveCase{"area mode needs inputs 3 and 5",
                 "Stornavelquin",
                 {Start(RequestKind::Configuration,
                        {{SettingConfigurationWord, 0x8}, {SettingOperatingMode, 1}}, "SC28\r")},
                 {}},
        SaveCase{"a mode that has its inputs sends the word as it is",
                 "Stornavelquin",
                 {Start(RequestKind::Configuration,
                        {{SettingConfigurationWord, 0x10}, {SettingOperatingMode, 0}}, "SC16\r")},
                 {}},
        SaveCase{"the vehicle models force nothing",
                 "Pellomarix",
                 {Start(RequestKind::Configuration,
                        {{SettingConfigurationWord, 0x10}, {SettingOperatingMode, 1}}, "SC16\r")},
                 {}}),
    CaseName());

// The device is on the bridge, but Open is not called: Start has to return false as well as write
// nothing, so that its caller can tell a save that did not leave.
TEST(SettingSaves, NothingGoesOutWhileTheLinkIsClosed)
{
    FakeBridge bridge;
    bridge.Add("Pellomarix");
    Com com;
    SettingSaves saves(com);
    EXPECT_FALSE(saves.Start(RequestKind::Threshold, From({{SettingFluidThreshold, 20}})));
    EXPECT_EQ(bridge.TakeWritten(0), "");
}

// A file loaded into the building model is compared with what the device
// keeps of it: the word with the inputs its mode needs.
TEST(SettingSaves, AFileIsKeptWithTheInputsItsModeNeeds)
{
    DeviceSettings file;
    file.model = DeviceTypes::DeviceStornavelquin;
    file.values[SettingConfigurationWord] = 0x8;
    file.values[SettingOperatingMode] = 1;
    // 0x8 is input 4 alone; the area mode adds inputs 3 and 5, so 0x8 + 0x4 + 0x10 = 0x1C.
    EXPECT_EQ(AsSaved(file).values[SettingConfigurationWord], 0x1C);
    // Mode 1 stays in the record, so it is the model that keeps the word at 0x8 here, not a mode
    // that needs no inputs.
    file.model = DeviceTypes::DevicePellomarix;
    EXPECT_EQ(AsSaved(file).values[SettingConfigurationWord], 0x8);
}
} // namespace
