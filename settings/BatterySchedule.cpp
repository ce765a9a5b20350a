#include "settings/BatterySchedule.h"

ScheduleBytes ScheduleFromLists(int hourSelection, int weekdaySelection, int daySelection,
                                const int (&weekdayCodes)[7])
{
    // The weekday list has no code for "nothing chosen"; it goes out as 255
    // like the other two lists rather than reading outside the table.
    const bool weekdayChosen = weekdaySelection >= 0 && weekdaySelection < 7;
    return {static_cast<unsigned char>(hourSelection),
            static_cast<unsigned char>(weekdayChosen ? weekdayCodes[weekdaySelection] : 255),
            static_cast<unsigned char>(daySelection)};
}

BatteryInterval KindForListChange(bool dailyChosen, bool weeklyChosen)
{
    if (dailyChosen)
        return BatteryIntervalDaily;
    if (weeklyChosen)
        return BatteryIntervalWeekly;
    return BatteryIntervalMonthly;
}

std::optional<ScheduleLook> LookOfSchedule(long long kind)
{
    switch (kind)
    {
    case BatteryIntervalDisabled: return ScheduleLook{false, false, false, 0};
    case BatteryIntervalMonthly: return ScheduleLook{true, false, true, 1};
    case BatteryIntervalWeekly: return ScheduleLook{true, true, false, 1};
    case BatteryIntervalDaily: return ScheduleLook{true, false, false, 1};
    case BatteryIntervalWhenArmed: return ScheduleLook{false, false, false, 2};
    default: return std::nullopt;
    }
}
