// What the settings editors decide without a window: which typed texts count,
// which inputs a mode forces, and the schedule bytes taken from the lists.
#include "settings/BatterySchedule.h"
#include "settings/FieldRules.h"
#include "settings/ForcedInputs.h"

#include <gtest/gtest.h>

namespace
{
// An empty value means that the text does not count as a number for that editor.
struct FieldCase
{
    BufferedEditor editor;
    const char* text;
    std::optional<long> value;
};

TEST(FieldRules, OnlyWholeNumbersWithinTheEditorsRangeCount)
{
    // Delay and Sequence stop at 65534, one below the largest 16-bit value, and Threshold at 255.
    // The 20-digit text is too large for a long and must be refused, not wrapped or clamped into
    // the range.
    const FieldCase cases[] = {
        {BufferedEditor::Delay, "0", 0},
        {BufferedEditor::Delay, "65534", 65534},
        {BufferedEditor::Delay, "65535", std::nullopt},
        {BufferedEditor::Delay, "-1", std::nullopt},
        {BufferedEditor::Delay, "12a", std::nullopt},
        {BufferedEditor::Delay, "", std::nullopt},
        {BufferedEditor::Delay, "0x10", std::nullopt},
        {BufferedEditor::Delay, "1.5", std::nullopt},
        {BufferedEditor::Sequence, "65534", 65534},
        {BufferedEditor::Sequence, "65535", std::nullopt},
        {BufferedEditor::Sequence, "99999999999999999999", std::nullopt},
        {BufferedEditor::Threshold, "255", 255},
        {BufferedEditor::Threshold, "256", std::nullopt},
        {BufferedEditor::Threshold, "-1", std::nullopt},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(ValidFieldValue(c.editor, c.text), c.value)
            << static_cast<int>(c.editor) << " '" << c.text << "'";
}

// The three flags are the inputs' current states; forced lists the input numbers expected back, in
// that order.
struct ForcedCase
{
    int mode;
    bool input3, input4, input5;
    std::vector<int> forced;
};

TEST(ForcedInputs, EachOperatingModeKeepsTheInputsItNeeds)
{
    // Mode 0 forces input 3 when inputs 3, 4 and 5 are all off, and mode 3 when input 3 itself is
    // off. Mode 1 names 3 and 5 even if both are already on. Numbers outside 0 to 3 force nothing.
    const ForcedCase cases[] = {
        {0, false, false, false, {3}},
        {0, false, true, false, {}},
        {0, false, false, true, {}},
        {3, false, false, false, {3}},
        {3, true, false, false, {}},
        {1, false, false, false, {3, 5}},
        {1, true, true, true, {3, 5}},
        {2, false, true, true, {3}},
        {-1, false, false, false, {}}, // no mode chosen yet
        {4, false, false, false, {}},
    };
    for (const ForcedCase& c : cases)
        EXPECT_EQ(InputsForcedByMode(c.mode, c.input3, c.input4, c.input5), c.forced)
            << "mode " << c.mode << " inputs " << c.input3 << c.input4 << c.input5;
}

struct ScheduleCase
{
    const char* name;
    int hour, weekday, day; // list selections, -1 for none
    unsigned char hourByte, weekdayByte, dayByte;
};

TEST(BatterySchedule, BytesComeFromTheThreeLists)
{
    // Maps a row of the weekday list to its code: the list starts with Monday (row 0, code 1) and
    // ends with Sunday (row 6, code 0).
    const int codes[7] = {1, 2, 3, 4, 5, 6, 0};
    // Hour and day are the row numbers themselves, so the 31st is row 30 and is sent as 0x1e. A
    // list without a selection gives 0xff, which keeps it apart from row 0.
    const ScheduleCase cases[] = {
        {"7:00 AM, Sunday, 1st", 7, 6, 0, 0x07, 0x00, 0x00},
        {"11:00 PM, Monday, 31st", 23, 0, 30, 0x17, 0x01, 0x1e},
        {"Saturday", 0, 5, 0, 0x00, 0x06, 0x00},
        {"nothing chosen", -1, -1, -1, 0xff, 0xff, 0xff},
    };
    for (const ScheduleCase& c : cases)
    {
        const ScheduleBytes bytes = ScheduleFromLists(c.hour, c.weekday, c.day, codes);
        EXPECT_EQ(bytes.hour, c.hourByte) << c.name;
        EXPECT_EQ(bytes.weekday, c.weekdayByte) << c.name;
        EXPECT_EQ(bytes.day, c.dayByte) << c.name;
    }
}

TEST(BatterySchedule, AListChangeKeepsTheChosenKindOrSendsMonthly)
{
    // The two flags say whether daily or weekly is chosen at the moment; with neither set, the
    // result falls back to monthly.
    EXPECT_EQ(KindForListChange(true, false), BatteryIntervalDaily);
    EXPECT_EQ(KindForListChange(false, true), BatteryIntervalWeekly);
    EXPECT_EQ(KindForListChange(false, false), BatteryIntervalMonthly);
    EXPECT_FALSE(LookOfSchedule(5).has_value()) << "the manual test has no look of its own";
    EXPECT_FALSE(LookOfSchedule(-1).has_value());
}
} // namespace
