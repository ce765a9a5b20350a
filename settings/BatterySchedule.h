#pragma once

#include "link/RequestText.h"

#include <optional>

// The hour, weekday and day bytes of a schedule request, taken from the three
// lists of the Battery group whatever the kind needs. A list without a
// selection (index -1) gives 255, sent as "ff".
struct ScheduleBytes
{
    unsigned char hour;
    unsigned char weekday;
    unsigned char day;
};

// weekdayCodes maps the weekday list (Monday first) to the device's weekday
// numbers (Sunday 0).
ScheduleBytes ScheduleFromLists(int hourSelection, int weekdaySelection, int daySelection,
                                const int (&weekdayCodes)[7]);

// The kind a change of list selection sends: daily or weekly when that button
// is chosen, monthly otherwise (also when no button is chosen yet).
BatteryInterval KindForListChange(bool dailyChosen, bool weeklyChosen);

// How the Battery group looks for a schedule kind: which lists may be changed
// and which note (an index into the battery notes) explains the choice.
struct ScheduleLook
{
    bool hourList;
    bool weekdayList;
    bool dayList;
    int note;
};

// For the kinds 0..4 (disabled, monthly, weekly, daily, when becoming set);
// nothing for any other number.
std::optional<ScheduleLook> LookOfSchedule(long long kind);
