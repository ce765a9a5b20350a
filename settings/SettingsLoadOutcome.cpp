/*
 * Puts the result of a load into translated words, as one line, as a longer text or as separate
 * notes. Each function reads the load's result lists together with the plan's lists of names, and
 * changes neither. The lists are filled when the load concludes, so the texts are meaningful only
 * after it has finished.
 */
#include "settings/SettingsLoadOutcome.h"

#include "device/RequestWatch.h"

#include <wx/intl.h>

// An older firmware keeping a setting is no fault of the load: a rollout over
// a fleet of mixed firmware would otherwise fail on every older device.
wxString LoadOutcomeLine(const SettingsLoad& load, const SettingsLoadPlan& plan)
{
    const int asInFile = static_cast<int>(load.AsInFile().size());
    // Each setting of the model is in exactly one of the two lists, so their sizes add up to the
    // total: 38 and 2 give "38 of 40".
    const int settings = asInFile + static_cast<int>(load.NotAsInFile().size());
    // An unconfirmed save also leads here, so the line can name equal numbers, such as 40 of 40,
    // when the reports match all the same.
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
    // No names give an empty string, which is why callers test the list before they build a
    // sentence around it.
    return joined;
}

wxString LoadOutcomeDetails(const SettingsLoad& load, const SettingsLoadPlan& plan)
{
    wxString details;
    if (!load.NotAsInFile().empty())
    {
        details << _("Not reported as in the file:");
        for (SettingId setting : load.NotAsInFile())
            details << "\n  " << SettingLabel(setting);
    }
    // Each unconfirmed save gets its own paragraph; the blank line before it is left out while the
    // text is still empty.
    for (RequestKind save : load.NotConfirmed())
        details << (details.empty() ? "" : "\n\n")
                << ProgressText({save, RequestProgress::NotConfirmed, 0, 0}, ProgressReader::Load);
    if (!plan.notTaken.empty())
        details << (details.empty() ? "" : "\n\n")
                << wxString::Format(_("Not taken by this device's firmware: %s"), JoinedNames(plan.notTaken));
    if (!plan.notChecked.empty())
        details << (details.empty() ? "" : "\n\n")
                << wxString::Format(_("Not checked, as the device does not report it: %s"),
                                    JoinedNames(plan.notChecked));
    // Something the firmware takes still differs: a second load sends it.
    details << "\n\n" << _("Load the file again to send what still differs.");
    return details;
}

std::vector<wxString> LoadOutcomeNotes(const SettingsLoad& load, const SettingsLoadPlan& plan)
{
    std::vector<wxString> notes;
    for (SettingId setting : load.NotAsInFile())
        notes.push_back(wxString::Format(_("Not reported as in the file: %s"), SettingLabel(setting)));
    // One note for each name, not a joined list: two settings not reported and three not checked
    // give five notes.
    for (const wxString& setting : plan.notChecked)
        notes.push_back(wxString::Format(_("Not checked, as the device does not report it: %s"), setting));
    return notes;
}
