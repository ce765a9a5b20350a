/*
 * Puts the settings file operation in front of the technician. Saving and loading run inside
 * m_operation, which calls back here through SettingsFileUser for a file to load, a place to save,
 * a yes to the comparison and, last, the ending. The questions are modal and answer with an empty
 * optional or false when the technician backs out. Ended turns each kind of ending into a status
 * line, a box, both or nothing, and for a finished load takes its texts from the load and the plan
 * the operation still holds.
 */
#include "ui/settings/SettingsFileTransfer.h"

#include "link/ModelNames.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLoadOutcome.h"
#include "ui/preferences/RememberedFolders.h"
#include "ui/settings/SettingsComparisonDialog.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

// m_operation is handed *this while this object is still being built. It is declared last, so
// m_parent and m_host are already set by then. The host is kept by reference and must outlive this
// object.
SettingsFileTransfer::SettingsFileTransfer(wxWindow* parent, SettingsFileHost& host, DeviceSession& session,
                                           SettingSaves& saves)
    : m_parent(parent), m_host(host), m_operation(session, saves, *this)
{
}

// An empty result means either a cancelled dialog or a file that could not be read. The caller
// cannot tell the two apart, so the read failure is shown here, before returning.
std::optional<SettingsFileUser::Source> SettingsFileTransfer::FileToLoad()
{
    wxFileDialog dialog(m_parent, _("Load settings into the device"), StartingFolder(FileKind::Settings),
                        wxEmptyString, SettingsFileWildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    const wxString path = dialog.GetPath();
    // Remembered before the read, so the folder counts even when the file in it turns out to be
    // unreadable.
    RememberFolderOf(FileKind::Settings, path);
    const std::optional<std::string> bytes = ReadFileBytes(path);
    // This tests the optional, not the string in it: an engaged but empty string goes on as a
    // Source with no bytes.
    if (!bytes)
    {
        wxMessageBox(wxString::Format(_("%s could not be read."), path), _("Load settings"),
                     wxOK | wxICON_ERROR | wxCENTRE, m_parent);
        return std::nullopt;
    }
    // Only the bare name travels with the bytes: for /home/user/unit.txt the Source carries
    // unit.txt.
    return Source{wxFileName(path).GetFullName(), *bytes};
}

// The suggested name comes from the model in the reported settings, so it matches the data being
// written. The dialog itself asks before an existing file is chosen, so a returned path is one the
// technician agreed to replace.
std::optional<wxString> SettingsFileTransfer::WhereToSave(const DeviceSettings& reported)
{
    wxFileDialog dialog(m_parent, _("Save the device's settings"), StartingFolder(FileKind::Settings),
                        ModelName(reported.model) + "-settings.txt", SettingsFileWildcard(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    // Reached only after OK; a cancelled save leaves the remembered folder as it was.
    RememberFolderOf(FileKind::Settings, dialog.GetPath());
    return dialog.GetPath();
}

// Only OK lets the load go on; closing the comparison in another way counts as no. ShowModal runs
// its own event loop, so timers and other events can still be handled while the question is open.
bool SettingsFileTransfer::LoadConfirmed(const wxString& fileName, const SettingsLoadPlan& plan)
{
    SettingsComparisonDialog comparison(m_parent, fileName, plan);
    return comparison.ShowModal() == wxID_OK;
}

// The switch has no default: a new Kind would end without a word until it gets a case here.
// outcome.load chooses between the load and save wording where one kind serves both.
void SettingsFileTransfer::Ended(const SettingsFileOutcome& outcome)
{
    using Kind = SettingsFileOutcome::Kind;
    const wxString title = outcome.load ? _("Load settings") : _("Save settings");
    switch (outcome.kind)
    {
    case Kind::Saved:
    {
        // Set before the box below, which blocks until it is closed.
        m_host.ShowTransferStatus(
            wxString::Format(_("Settings saved to %s"), wxFileName(outcome.file).GetFullName()));
        const wxArrayString typing = m_host.TypingNotSent();
        if (!typing.empty())
            wxMessageBox(wxString::Format(_("Typing not saved to the device (%s) is not in the file: "
                                            "it holds the settings as the device reported them."),
                                          JoinedNames(typing)),
                         title, wxOK | wxICON_INFORMATION | wxCENTRE, m_parent);
        break;
    }
    case Kind::Loaded: ShowLoadOutcome(); break;
    // The technician's own choice, so neither a box nor a new status text follows.
    case Kind::Cancelled: break;
    // This kind and NoDevice show only a box, at once; unlike the endings that go through Warn,
    // they leave the status line alone.
    case Kind::FirmwareUpdating:
        wxMessageBox(outcome.load ? _("The device's firmware is being updated. Load settings into it once "
                                      "the update has finished.")
                                  : _("The device's firmware is being updated. Save its settings once the "
                                      "update has finished."),
                     title, wxOK | wxICON_INFORMATION | wxCENTRE, m_parent);
        break;
    case Kind::NoDevice:
        wxMessageBox(outcome.load ? _("No device is connected. Connect the device the settings are for, "
                                      "then load them.")
                                  : _("No device is connected. Connect the device whose settings are to "
                                      "be saved, then save them."),
                     title, wxOK | wxICON_INFORMATION | wxCENTRE, m_parent);
        break;
    case Kind::NotReported:
        Warn(outcome.load ? _("The device has not reported all its settings, so the file was not loaded "
                              "and nothing was sent. Check that it is connected and working, then load "
                              "again.")
                          : _("The device has not reported all its settings, so nothing was saved. Check "
                              "that it is connected and working, then save again."),
             outcome.load, false);
        break;
    case Kind::LinkLost:
        Warn(outcome.load ? _("The connection to the device was lost before the file was loaded, so "
                              "nothing was sent. Connect it again, then load the file again.")
                          : _("The connection to the device was lost before its settings could be "
                              "saved, so nothing was saved. Connect it again, then save again."),
             outcome.load, true);
        break;
    // Happens only in a load, so text and title are fixed. Part of the file may already be in the
    // device, which is why this text, unlike the one for LinkLost, does not say that nothing was
    // sent.
    case Kind::LinkLostInLoad:
        Warn(_("The connection to the device was lost during the load: the device may have taken only "
               "part of the file. Connect it again, then load the file again."),
             true, true);
        break;
    case Kind::FileRefused:
        wxMessageBox(wxString::Format(_("%s is not loaded; nothing was sent to the device.\n\n%s"), outcome.file,
                                      outcome.reason),
                     title, wxOK | wxICON_ERROR | wxCENTRE, m_parent);
        break;
    // A reason replaces the general sentence completely, so it has to make sense without the file
    // name being added.
    case Kind::NotWritten:
        wxMessageBox(outcome.reason.empty()
                         ? wxString::Format(_("The settings could not be written to %s."), outcome.file)
                         : outcome.reason,
                     title, wxOK | wxICON_ERROR | wxCENTRE, m_parent);
        break;
    }
}

// The status line changes at once in either case; only the box can be put off.
void SettingsFileTransfer::Warn(const wxString& text, bool load, bool later)
{
    m_host.ShowTransferStatus(text);
    const wxString title = load ? _("Load settings") : _("Save settings");
    // text and title are captured by copy because the caller's strings are gone by the time a
    // postponed box runs. The captured this must still exist then.
    auto box = [this, text, title] { wxMessageBox(text, title, wxOK | wxICON_WARNING | wxCENTRE, m_parent); };
    // CallAfter queues the box in the parent's event handling, so the call returns first and the
    // tick can finish. Opened directly, the modal box would hold that tick until someone closed
    // it.
    if (later)
        m_parent->CallAfter(box);
    else
        box();
}

// Works from the operation's own load and plan, not from the outcome, so both must still be in
// place when the operation reports Loaded. That kind also covers loads that did not fully succeed;
// Succeeded decides whether a box follows the status line.
void SettingsFileTransfer::ShowLoadOutcome()
{
    const SettingsLoad& load = m_operation.CurrentLoad();
    m_host.ShowTransferStatus(LoadOutcomeLine(load, m_operation.Plan()));
    // A load that succeeded needs no box: the comparison named what the
    // firmware does not take before anything was sent, the line names it again.
    if (!load.Succeeded())
        wxMessageBox(LoadOutcomeDetails(load, m_operation.Plan()), _("Load settings"),
                     wxOK | wxICON_WARNING | wxCENTRE, m_parent);
}
