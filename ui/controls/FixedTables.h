#pragma once

#include "settings/SettingWords.h"

#include <wx/colour.h>

// The main window's fixed tables. The lists the Settings page shares with
// the comparison, the settings file and the command line (hours, days,
// weekdays, modes, schedules) live with the settings' words.

// Battery notes: 0 test disabled, 1 daily/weekly/monthly, 2 when becoming set.
extern const TranslatedList BatteryWarnings;
// Colours that mark inputs acting together: light grey, light green, light blue.
extern const wxColour InputGroups[3];
