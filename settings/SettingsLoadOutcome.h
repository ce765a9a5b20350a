#pragma once

#include "settings/SettingsLoad.h"
#include "settings/SettingsLoadPlan.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// The one line that ends a finished settings load, alike on the window's
// status line and the command line. A load succeeds when the device confirmed
// every save and reports every setting as in the file as its firmware takes
// it: the line then also names what that firmware does not take (it kept its
// own) and what the device takes but never reports, which do not fail it.
wxString LoadOutcomeLine(const SettingsLoad& load, const SettingsLoadPlan& plan);

// Settings (or editors) by name, as the outcome and the comparison list them:
// "a, b, c".
wxString JoinedNames(const wxArrayString& names);
