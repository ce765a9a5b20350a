// "Load settings...": a settings file checked against the device, shown
// beside what the device reports, and what differs sent through the editors
// themselves, one save after the other, as if the technician typed the file's
// values and saved them. Then the device's reports are compared with the file.
#include "ui/frmOptions.h"

#include "editors/BatterySchedule.h"
#include "monitor/SettingsFile.h"
#include "ui/InputCtrl.h"
#include "ui/SettingsComparisonDialog.h"

#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace
{
wxString Number(long long value)
{
    return wxString::Format("%lld", value);
}
} // namespace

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
    if (!m_statusTimer->IsRunning())
        m_statusTimer->Start(250, wxTIMER_CONTINUOUS);
    StepSettingsLoad(m_settingsLoad.Start(m_loadedFile, SavesFor(rows), RequestWatch::Clock::now()));
}

void frmOptions::StepSettingsLoad(const SettingsLoad::Action& first)
{
    SettingsLoad::Action action = first;
    while (action.what == SettingsLoad::Action::Send)
        action = m_settingsLoad.Sent(SendSaveFromFile(action.save), m_requestWatch,
                                     RequestWatch::Clock::now());
    if (action.what == SettingsLoad::Action::Finished)
        ShowSettingsLoadOutcome();
}

// Each save is the editor's own: its fields or controls take the file's
// values as the technician would set them, and its handler sends them.
bool frmOptions::SendSaveFromFile(RequestKind save)
{
    if (!m_com->IsOpen())
        return false;
    const auto value = [this](int setting) { return m_loadedFile.values[setting].value_or(0); };
    wxCommandEvent event;
    switch (save)
    {
    case RequestKind::Sequence:
        for (int index = 0; index < 9; ++index)
            SequenceField(index)->ChangeValue(Number(value(SettingSequence1 + index)));
        m_seqEdited = true;
        OnSeqSaveClick(event);
        break;
    case RequestKind::Delays:
        m_txtDelayArmedTrigger->ChangeValue(Number(value(SettingDelayArmedTrigger)));
        m_txtDelayTriggerFog->ChangeValue(Number(value(SettingDelayTriggerFog)));
        m_delayEdited = true;
        OnDelaySaveClick(event);
        break;
    case RequestKind::Threshold:
        m_txtThreshold->ChangeValue(Number(value(SettingFluidThreshold)));
        m_thresholdEdited = true;
        OnFluidSaveClick(event);
        break;
    case RequestKind::Configuration:
    {
        const long long word = value(SettingConfigurationWord);
        HandleConfigWord(Number(word));
        // Sent but not reported back, so the read-back leaves it alone.
        m_inputSabotage2->SetInputEnable(FlagsOfWord(m_com->GetDeviceType(), word)[ConfSabotage2Enabled]);
        OnConfChanged(event);
        break;
    }
    case RequestKind::Mode:
        m_cmbMode->SetSelection(static_cast<int>(value(SettingOperatingMode)));
        OnModeConfChange(event);
        break;
    case RequestKind::TestButton:
        m_tglTestButton->SetValue(value(SettingTestButton) == 1);
        OnTBEnableClick(event);
        break;
    case RequestKind::BatterySchedule:
    {
        const long long interval = value(SettingBatteryInterval);
        m_cmbBatteryHour->SetSelection(static_cast<int>(value(SettingBatteryHour)));
        // The device counts weekdays from Sunday, the list starts with Monday.
        m_cmbBatteryWeekDay->SetSelection(static_cast<int>((value(SettingBatteryWeekday) + 6) % 7));
        m_cmbBatteryDay->SetSelection(static_cast<int>(value(SettingBatteryDay)));
        ShowBatterySchedule(interval);
        SendBatterySchedule(static_cast<BatteryInterval>(interval));
        break;
    }
    default: return false;
    }
    return true;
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
