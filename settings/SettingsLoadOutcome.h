#pragma once

#include "settings/SettingsLoad.h"
#include "settings/SettingsLoadPlan.h"

#include <wx/arrstr.h>
#include <vector>
#include <wx/string.h>

// The one line that ends a finished settings load, alike on the window's
// status line and the command line. A load succeeds when the device confirmed
// every save and reports every setting as in the file as its firmware takes
// it: the line then also names what that firmware does not take (it kept its
// own) and what the device takes but never reports, which do not fail it.
wxString LoadOutcomeLine(const SettingsLoad& load, const SettingsLoadPlan& plan);

// What a load that did not succeed leaves to do, for a box: what the device
// does not report as in the file, the saves it did not confirm, what its
// firmware does not take and what it does not report, and the advice to load
// again.
wxString LoadOutcomeDetails(const SettingsLoad& load, const SettingsLoadPlan& plan);
// The same for the terminal, a line each: what is not reported as in the
// file, what is not checked.
std::vector<wxString> LoadOutcomeNotes(const SettingsLoad& load, const SettingsLoadPlan& plan);

// Settings (or editors) by name, as the outcome and the comparison list them:
// "a, b, c".
wxString JoinedNames(const wxArrayString& names);
