// The settings files, from the buttons beside the device's identification.
// "Save settings...": the settings the device last reported, to a file. The
// fields are never read: typing not yet saved to the device is in no file.
// "Load settings...": a settings file checked against the device, shown
// beside what the device reports, and what differs sent through the one save
// path, one save after the other, with the file's values. Then the device's
// reports are compared with the file.
#include "ui/frmOptions.h"

#include "editors/SettingSaves.h"
#include "link/ModelNames.h"
#include "monitor/SettingsComparison.h"
#include "monitor/SettingsFile.h"
#include "ui/SettingsComparisonDialog.h"
#include "ui/SettingsPage.h"

#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/textfile.h>
#include <wx/utils.h>

namespace
{
// Written beside the chosen file and put in its place only when complete.
bool WriteWholeFile(const wxString& path, const wxString& text)
{
    wxTempFile file(path);
    return file.IsOpened() && file.Write(text, wxConvUTF8) && file.Commit();
}

wxString JoinedNames(const wxArrayString& names)
{
    wxString joined;
    for (const wxString& name : names)
        joined << (joined.empty() ? "" : ", ") << name;
    return joined;
}
} // namespace

void frmOptions::OnSaveSettingsClick(wxCommandEvent&)
{
    if (!m_com->IsOpen() || !m_deviceSettings.Complete())
    {
        wxMessageBox(_("The device has not reported all its settings yet. Wait until the Settings "
                       "page shows them, then save again."),
                     _("Save settings"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
        return;
    }
    // Taken now: the device may report other values while the dialog is open.
    const DeviceSettings reported = m_deviceSettings;
    wxFileDialog dialog(this, _("Save the device's settings"), wxEmptyString,
                        ModelName(reported.model) + "-settings.txt", SettingsFileWildcard(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    if (!WriteWholeFile(path, SettingsFileText(reported, wxDateTime::Now())))
    {
        wxMessageBox(wxString::Format(_("The settings could not be written to %s."), path),
                     _("Save settings"), wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    }
    SetStatusText(wxString::Format(_("Settings saved to %s"), wxFileName(path).GetFullName()), 0);

    const wxArrayString typing = m_pageSettings->TypingNotSaved();
    if (!typing.empty())
        wxMessageBox(wxString::Format(_("Typing not saved to the device (%s) is not in the file: "
                                        "it holds the settings as the device reported them."),
                                      JoinedNames(typing)),
                     _("Save settings"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
}

void frmOptions::OnLoadSettingsClick(wxCommandEvent&)
{
    if (!m_com->IsOpen() || m_deviceSettings.model == Com::DeviceNone)
    {
        wxMessageBox(_("No device is connected. Connect the device the settings are for, then "
                       "load them."),
                     _("Load settings"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
        return;
    }
    if (m_settingsLoad.Running())
        return;
    wxFileDialog dialog(this, _("Load settings into the device"), wxEmptyString, wxEmptyString,
                        SettingsFileWildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    wxString text;
    wxFFile file(path, "rb");
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
    {
        wxMessageBox(wxString::Format(_("%s could not be read."), path), _("Load settings"),
                     wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    }
    const SettingsFileReading reading = ReadSettingsFile(text, m_com->GetDeviceType());
    if (!reading.settings)
    {
        wxMessageBox(wxString::Format(_("%s is not loaded; nothing was sent to the device.\n\n%s"),
                                      wxFileName(path).GetFullName(), reading.error),
                     _("Load settings"), wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    }

    const std::vector<SettingComparison> rows = CompareSettings(m_deviceSettings, *reading.settings);
    SettingsComparisonDialog comparison(this, wxFileName(path).GetFullName(), rows);
    if (comparison.ShowModal() != wxID_OK)
        return;
    m_loadedFile = *reading.settings;
    StartStatusTimer();
    StepSettingsLoad(m_settingsLoad.Start(m_loadedFile, SavesFor(rows), RequestWatch::Clock::now()));
}

void frmOptions::FeedSettingsLoad(const DeviceLine& line)
{
    if (!m_settingsLoad.Running())
        return;
    m_settingsLoad.OnReport(line);
    // After the line's own taker: a chain's last answer ends its save first.
    CallAfter([this] { AdvanceSettingsLoad(RequestWatch::Clock::now()); });
}

void frmOptions::AdvanceSettingsLoad(RequestWatch::Clock::time_point now)
{
    if (m_settingsLoad.Running())
        StepSettingsLoad(m_settingsLoad.Step(m_requestWatch, now));
}

// Each save goes out as the command line sends it: with the file's values,
// not through the page's controls.
void frmOptions::StepSettingsLoad(SettingsLoad::Action action)
{
    while (action.what == SettingsLoad::Action::Send)
        action = m_settingsLoad.Sent(m_saves->Start(action.save, ValuesOf(m_loadedFile)),
                                     m_requestWatch, RequestWatch::Clock::now());
    if (action.what == SettingsLoad::Action::Finished)
        ShowSettingsLoadOutcome();
}

void frmOptions::ShowSettingsLoadOutcome()
{
    const int settings = static_cast<int>(m_settingsLoad.AsInFile().size() +
                                          m_settingsLoad.NotAsInFile().size());
    if (m_settingsLoad.Succeeded())
    {
        SetStatusText(wxString::Format(_("Settings loaded: the device reports all %d settings as "
                                         "in the file"),
                                       settings),
                      0);
        return;
    }
    SetStatusText(wxString::Format(_("Settings not loaded completely: the device reports %d of %d "
                                     "settings as in the file"),
                                   static_cast<int>(m_settingsLoad.AsInFile().size()), settings),
                  0);
    wxString details;
    if (!m_settingsLoad.NotAsInFile().empty())
    {
        details << _("Not reported as in the file:");
        for (SettingId setting : m_settingsLoad.NotAsInFile())
            details << "\n  " << SettingLabel(setting);
    }
    for (RequestKind save : m_settingsLoad.NotConfirmed())
        details << (details.empty() ? "" : "\n\n")
                << ProgressText({save, RequestProgress::NotConfirmed, 0, 0});
    wxMessageBox(details, _("Load settings"), wxOK | wxICON_WARNING | wxCENTRE, this);
}
