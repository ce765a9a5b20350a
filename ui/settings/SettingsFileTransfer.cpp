#include "ui/settings/SettingsFileTransfer.h"

#include "link/ModelNames.h"
#include "settings/SettingSaves.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLoadOutcome.h"
#include "ui/preferences/RememberedFolders.h"
#include "ui/settings/SettingsComparisonDialog.h"

#include <utility>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/textfile.h>

namespace
{
// Written beside the chosen file and put in its place only when complete.
bool WriteWholeFile(const wxString& path, const wxString& text)
{
    wxTempFile file(path);
    return file.IsOpened() && file.Write(text, wxConvUTF8) && file.Commit();
}
} // namespace

SettingsFileTransfer::SettingsFileTransfer(wxWindow* parent, SettingsFileHost& host, Com& com,
                                           SettingSaves& saves, const DeviceSettings& reported,
                                           const RequestWatch& watch)
    : m_parent(parent), m_host(host), m_com(com), m_saves(saves), m_reported(reported), m_watch(watch)
{
}

void SettingsFileTransfer::Save()
{
    if (Busy())
        return;
    if (m_com.OtherWritesHeld())
    {
        wxMessageBox(_("The device's firmware is being updated. Save its settings once the update "
                       "has finished."),
                     _("Save settings"), wxOK | wxICON_INFORMATION | wxCENTRE, m_parent);
        return;
    }
    if (!m_com.IsOpen() || m_reported.model == DeviceTypes::DeviceNone)
    {
        wxMessageBox(_("No device is connected. Connect the device whose settings are to be "
                       "saved, then save them."),
                     _("Save settings"), wxOK | wxICON_INFORMATION | wxCENTRE, m_parent);
        return;
    }
    if (!m_reported.Complete())
        return AwaitReports(Awaiting::ReportsToSave);
    SaveToFile();
}

void SettingsFileTransfer::Load()
{
    if (Busy())
        return;
    if (m_com.OtherWritesHeld())
    {
        wxMessageBox(_("The device's firmware is being updated. Load settings into it once the "
                       "update has finished."),
                     _("Load settings"), wxOK | wxICON_INFORMATION | wxCENTRE, m_parent);
        return;
    }
    if (!m_com.IsOpen() || m_reported.model == DeviceTypes::DeviceNone)
    {
        wxMessageBox(_("No device is connected. Connect the device the settings are for, then "
                       "load them."),
                     _("Load settings"), wxOK | wxICON_INFORMATION | wxCENTRE, m_parent);
        return;
    }
    // The device reports while the file is chosen, so that the comparison
    // seldom has to wait for it.
    m_host.WantReports(true);
    const unsigned linksLost = m_linksLost;
    wxFileDialog dialog(m_parent, _("Load settings into the device"), StartingFolder(FileKind::Settings),
                        wxEmptyString, SettingsFileWildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return Done();
    if (m_linksLost != linksLost)
        return EndForLostDevice(Awaiting::ReportsToLoad);
    const wxString path = dialog.GetPath();
    RememberFolderOf(FileKind::Settings, path);
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
    {
        wxMessageBox(wxString::Format(_("%s could not be read."), path), _("Load settings"),
                     wxOK | wxICON_ERROR | wxCENTRE, m_parent);
        return Done();
    }
    const SettingsFileReading reading = ReadSettingsFileBytes(*bytes, m_com.GetDeviceType());
    if (!reading.settings)
    {
        wxMessageBox(wxString::Format(_("%s is not loaded; nothing was sent to the device.\n\n%s"),
                                      wxFileName(path).GetFullName(), reading.error),
                     _("Load settings"), wxOK | wxICON_ERROR | wxCENTRE, m_parent);
        return Done();
    }
    m_file = *reading.settings;
    m_fileName = wxFileName(path).GetFullName();
    if (!m_reported.Complete())
        return AwaitReports(Awaiting::ReportsToLoad);
    CompareAndLoad();
}

void SettingsFileTransfer::AwaitReports(Awaiting purpose)
{
    m_awaiting = purpose;
    m_reportsDeadline = Clock::now() + kReportPatience;
    m_host.WantReports(true);
    m_host.ShowTransferStatus(_("Waiting for the device to report all its settings..."));
    m_host.KeepTicking();
}

void SettingsFileTransfer::TakeLine(const DeviceLine& line)
{
    if (m_awaiting != Awaiting::Nothing && m_reported.Complete())
    {
        const Awaiting purpose = m_awaiting;
        m_awaiting = Awaiting::Nothing;
        // Not within the line's own handling: a dialog opens next.
        m_parent->CallAfter([this, purpose, linksLost = m_linksLost] {
            if (m_linksLost == linksLost)
                ReportsComplete(purpose);
            else
                EndForLostDevice(purpose);
        });
    }
    if (!m_load.Running())
        return;
    m_load.OnReport(line);
    // After the line's own taker: a chain's last answer ends its save first.
    m_parent->CallAfter([this] { Tick(Clock::now()); });
}

void SettingsFileTransfer::ReportsComplete(Awaiting purpose)
{
    m_host.ShowTransferStatus(wxEmptyString);
    if (purpose == Awaiting::ReportsToSave)
        SaveToFile();
    else
        CompareAndLoad();
}

void SettingsFileTransfer::Tick(Clock::time_point now)
{
    if (m_awaiting != Awaiting::Nothing && now >= m_reportsDeadline)
        GiveUpWaiting();
    if (m_load.Running())
        Step(m_load.Step(m_watch, now));
}

void SettingsFileTransfer::GiveUpWaiting()
{
    const bool saving = m_awaiting == Awaiting::ReportsToSave;
    m_awaiting = Awaiting::Nothing;
    const wxString text =
        saving ? _("The device has not reported all its settings, so nothing was saved. Check "
                   "that it is connected and working, then save again.")
               : _("The device has not reported all its settings, so the file was not loaded and "
                   "nothing was sent. Check that it is connected and working, then load again.");
    m_host.ShowTransferStatus(text);
    Done();
    wxMessageBox(text, saving ? _("Save settings") : _("Load settings"),
                 wxOK | wxICON_WARNING | wxCENTRE, m_parent);
}

void SettingsFileTransfer::LinkLost()
{
    ++m_linksLost;
    if (m_load.Running())
    {
        m_load = SettingsLoad();
        return EndWithWarning(_("The connection to the device was lost during the load: the device "
                                "may have taken only part of the file. Connect it again, then load "
                                "the file again."),
                              _("Load settings"));
    }
    if (m_awaiting != Awaiting::Nothing)
        EndForLostDevice(std::exchange(m_awaiting, Awaiting::Nothing));
}

void SettingsFileTransfer::EndForLostDevice(Awaiting purpose)
{
    if (purpose == Awaiting::ReportsToSave)
        EndWithWarning(_("The connection to the device was lost before its settings could be saved, so "
                         "nothing was saved. Connect it again, then save again."),
                       _("Save settings"));
    else
        EndWithWarning(_("The connection to the device was lost before the file was loaded, so nothing "
                         "was sent. Connect it again, then load the file again."),
                       _("Load settings"));
}

void SettingsFileTransfer::EndWithWarning(const wxString& text, const wxString& title)
{
    m_host.ShowTransferStatus(text);
    Done();
    // Not within the supervision tick that found the link lost: it goes on to
    // open the next device.
    m_parent->CallAfter([this, text, title] {
        wxMessageBox(text, title, wxOK | wxICON_WARNING | wxCENTRE, m_parent);
    });
}

void SettingsFileTransfer::SaveToFile()
{
    // Taken now: the device may report other values while the dialog is open.
    const DeviceSettings reported = m_reported;
    wxFileDialog dialog(m_parent, _("Save the device's settings"), StartingFolder(FileKind::Settings),
                        ModelName(reported.model) + "-settings.txt", SettingsFileWildcard(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    const bool chosen = dialog.ShowModal() == wxID_OK;
    Done();
    if (!chosen)
        return;
    const wxString path = dialog.GetPath();
    RememberFolderOf(FileKind::Settings, path);
    if (!WriteWholeFile(path, SettingsFileText(reported, wxDateTime::Now())))
    {
        wxMessageBox(wxString::Format(_("The settings could not be written to %s."), path),
                     _("Save settings"), wxOK | wxICON_ERROR | wxCENTRE, m_parent);
        return;
    }
    m_host.ShowTransferStatus(
        wxString::Format(_("Settings saved to %s"), wxFileName(path).GetFullName()));

    const wxArrayString typing = m_host.TypingNotSent();
    if (!typing.empty())
        wxMessageBox(wxString::Format(_("Typing not saved to the device (%s) is not in the file: "
                                        "it holds the settings as the device reported them."),
                                      JoinedNames(typing)),
                     _("Save settings"), wxOK | wxICON_INFORMATION | wxCENTRE, m_parent);
}

void SettingsFileTransfer::CompareAndLoad()
{
    // The file was checked against the device's model when it was read; the
    // device reporting now must still be of that model.
    if (m_file.model != m_reported.model)
    {
        Done();
        wxMessageBox(wxString::Format(_("%s is not loaded; nothing was sent to the device.\n\n%s"), m_fileName,
                                      wxString::Format(_("The file is for a %s, but the device is a %s."),
                                                       ModelName(m_file.model), ModelName(m_reported.model))),
                     _("Load settings"), wxOK | wxICON_ERROR | wxCENTRE, m_parent);
        return;
    }
    m_plan = PlanSettingsLoad(m_reported, m_file);
    const unsigned linksLost = m_linksLost;
    SettingsComparisonDialog comparison(m_parent, m_fileName, m_plan);
    if (comparison.ShowModal() != wxID_OK)
        return Done();
    if (m_linksLost != linksLost)
        return EndForLostDevice(Awaiting::ReportsToLoad);
    m_host.KeepTicking();
    Step(m_load.Start(m_plan.file, m_plan.saves, Clock::now()));
}

// Each save goes out as the command line sends it: with the file's values,
// not through the page's controls.
void SettingsFileTransfer::Step(SettingsLoad::Action action)
{
    while (action.what == SettingsLoad::Action::Send)
        action = m_load.Sent(m_saves.Start(action.save, ValuesOf(m_plan.file)), m_watch, Clock::now());
    if (action.what != SettingsLoad::Action::Finished)
        return;
    Done();
    ShowOutcome();
}

void SettingsFileTransfer::ShowOutcome()
{
    m_host.ShowTransferStatus(LoadOutcomeLine(m_load, m_plan));
    // A load that succeeded needs no box: the comparison named what the
    // firmware does not take before anything was sent, the line names it again.
    if (m_load.Succeeded())
        return;
    wxString details;
    if (!m_load.NotAsInFile().empty())
    {
        details << _("Not reported as in the file:");
        for (SettingId setting : m_load.NotAsInFile())
            details << "\n  " << SettingLabel(setting);
    }
    for (RequestKind save : m_load.NotConfirmed())
        details << (details.empty() ? "" : "\n\n")
                << ProgressText({save, RequestProgress::NotConfirmed, 0, 0}, ProgressReader::Load);
    if (!m_plan.notTaken.empty())
        details << (details.empty() ? "" : "\n\n")
                << wxString::Format(_("Not taken by this device's firmware: %s"),
                                    JoinedNames(m_plan.notTaken));
    if (!m_plan.notChecked.empty())
        details << (details.empty() ? "" : "\n\n")
                << wxString::Format(_("Not checked, as the device does not report it: %s"),
                                    JoinedNames(m_plan.notChecked));
    // Something the firmware takes still differs: a second load sends it.
    details << "\n\n" << _("Load the file again to send what still differs.");
    wxMessageBox(details, _("Load settings"), wxOK | wxICON_WARNING | wxCENTRE, m_parent);
}

// The page shown decides about the device's reports again.
void SettingsFileTransfer::Done()
{
    m_host.WantReports(false);
}
