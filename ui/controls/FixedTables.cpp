#include "ui/controls/FixedTables.h"

#include <wx/intl.h>

const TranslatedList BatteryWarnings = {
    wxTRANSLATE("Attention!\nAutomatic battery test is disabled!"),
    wxTRANSLATE("Attention!\nBattery test will only be performed\nwhen machine isn't armed!"),
    wxTRANSLATE("Attention!\nBattery test will be\nperformed 20 seconds after\nmachine is beeing set!"),
};

// Plain RGB values: building a wxColour needs no toolkit initialisation.
const wxColour InputGroups[3] = {
    wxColour(230, 230, 230),
    wxColour(192, 252, 208),
    wxColour(192, 222, 252),
};
