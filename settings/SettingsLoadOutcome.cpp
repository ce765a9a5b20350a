#include "settings/SettingsLoadOutcome.h"

#include <wx/intl.h>

// An older firmware keeping a setting is no fault of the load: a rollout over
// a fleet of mixed firmware would otherwise fail on every older device.
wxString LoadOutcomeLine(const SettingsLoad& load, const SettingsLoadPlan& plan)
{
    const int asInFile = static_cast<int>(load.AsInFile().size());
    const int settings = asInFile + static_cast<int>(load.NotAsInFile().size());
    if (!load.Succeeded())
        return wxString::Format(
            _("Settings not loaded completely: the device reports %d of %d settings as in the file"), asInFile,
            settings);
    wxString line = wxString::Format(_("Settings loaded: the device reports all %d settings as in the file"), settings);
    if (!plan.notTaken.empty())
        line << "; " << wxString::Format(_("not taken by this device's firmware: %s"), JoinedNames(plan.notTaken));
    if (!plan.notChecked.empty())
        line << "; "
             << wxString::Format(_("not checked, as the device does not report it: %s"), JoinedNames(plan.notChecked));
    return line;
}

wxString JoinedNames(const wxArrayString& names)
{
    wxString joined;
    for (const wxString& name : names)
        joined << (joined.empty() ? "" : ", ") << name;
    return joined;
}
