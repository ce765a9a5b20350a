#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>

// The main window's fixed tables. They are filled once at program start,
// before the application object runs, with every text except the language
// names passed through the translation lookup at that moment; nothing changes
// them afterwards. The combo boxes they fill are read and set by index.

// Index = hour of the day 0..23.
extern const wxArrayString HourChoices;
// Index i = day i + 1 of the month.
extern const wxArrayString DayChoices;
// Monday first; the device numbers Sunday 0, so map through the window's weekday codes.
extern const wxArrayString WeekDayChoices;
// Index = the building model's operating mode 0..3.
extern const wxArrayString ModeChoices;
// Battery notes: 0 test disabled, 1 daily/weekly/monthly, 2 when becoming set.
extern const wxArrayString BatteryWarnings;
// The interface languages in their own names, never translated.
extern const wxArrayString langNames;
// The toolkit language of each entry of langNames.
extern const long langIds[2];
// Colours that mark inputs acting together: light grey, light green, light blue.
extern const wxColour InputGroups[3];
