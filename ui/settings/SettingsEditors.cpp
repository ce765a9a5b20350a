// The Settings page's editors. Immediate ones send the moment the technician
// changes them: the configuration word, the operating mode, the output tests
// and the test button; and the one-shot buttons (clock, reset error, service
// finished). Buffered ones are typed into fields, confirmed with save (or
// Enter) and thrown away with cancel: the delays, the fog/pause sequence and
// the fluid threshold, one BufferedFields each. Settings go out through the
// one save path, which continues the delays and the sequence as a chain on
// the device's acknowledgements.
#include "ui/settings/SettingsPage.h"

#include "settings/ForcedInputs.h"
#include "settings/SettingSaves.h"
#include "ui/controls/InputCtrl.h"

ConfFlags SettingsPage::FlagsOfControls() const
{
    return ConfFlags{
        m_inputCtrl1->GetInputEnable(), m_inputCtrl2->GetInputEnable(), m_inputCtrl3->GetInputEnable(),
        m_inputCtrl4->GetInputEnable(), m_inputCtrl5->GetInputEnable(), m_inputCtrl6->GetInputEnable(),
        m_inputCtrl1->GetInputInvert(), m_inputCtrl2->GetInputInvert(), m_inputCtrl3->GetInputInvert(),
        m_inputCtrl4->GetInputInvert(), m_inputCtrl5->GetInputInvert(), m_inputCtrl6->GetInputInvert(),
        m_tglInputAnd->GetValue(), m_chkDisarmStopsFog->IsChecked(), m_chkOutputEnable1->IsChecked(),
        m_chkOutputEnable2->IsChecked(), m_chkOutputEnable3->IsChecked(),
        m_chkOutputEnable4->IsChecked(), m_chkOutput3Invert->IsChecked(),
        m_chkRadioInstalled->IsChecked(), m_chkRadioStopsFog->IsChecked(),
        m_chkRtcInstalled->IsChecked(), m_chkLevelWhenArmed->IsChecked(),
        m_inputSabotage2->GetInputEnable()};
}

long long SettingsPage::EditorValue(SettingId setting)
{
    for (BufferedFields* editor : m_editors)
        if (editor->Edits(setting))
            return editor->Value(setting);
    switch (setting)
    {
    case SettingConfigurationWord:
        // Every setting goes out each time; hidden controls take part with what they hold.
        return EncodeConfigWord(m_com->GetDeviceType(), FlagsOfControls());
    case SettingOperatingMode: return m_cmbMode->GetSelection();
    case SettingTestButton: return m_tglTestButton->GetValue() ? 1 : 0;
    default: return 0; // the battery schedule's values come with its kind
    }
}

void SettingsPage::OnConfChanged(wxCommandEvent&)
{
    // The inputs the building model's mode needs are enabled where the
    // technician sees them, whether or not the word can go out.
    const ConfFlags flags =
        WithModeInputs(m_com->GetDeviceType(), FlagsOfControls(), m_cmbMode->GetSelection());
    for (int input = 1; input <= 6; ++input)
        if (flags[ConfInput1Enabled + input - 1] && !Input(input)->GetInputEnable())
            Input(input)->SetInputEnable(true);
    if (!m_com->IsOpen())
        return;
    m_saves.Start(RequestKind::Configuration, [this](SettingId s) { return EditorValue(s); });
}

void SettingsPage::OnRadioEnableClick(wxCommandEvent& event)
{
    // Without a radio its stop setting cannot be changed, but is kept.
    m_chkRadioStopsFog->Enable(m_chkRadioInstalled->IsChecked());
    OnConfChanged(event);
}

void SettingsPage::OnModeConfChange(wxCommandEvent&)
{
    const int mode = m_cmbMode->GetSelection();
    if (mode < 0 || mode > 3)
        return;
    ShowMode(static_cast<char>(mode));
    m_saves.Start(RequestKind::Mode, [this](SettingId s) { return EditorValue(s); });
}

// While the technician has a list open, the device's reports leave its
// selection alone; these handlers only note when a list opens and closes.
void SettingsPage::OnModeConfDropDown(wxCommandEvent&) { m_modeDropDownOpen = true; }
void SettingsPage::OnModeConfCloseUp(wxCommandEvent&) { m_modeDropDownOpen = false; }

void SettingsPage::OnSetO1(wxCommandEvent&) { OutputTestClicked(1); }
void SettingsPage::OnSetO2(wxCommandEvent&) { OutputTestClicked(2); }
void SettingsPage::OnSetO3(wxCommandEvent&) { OutputTestClicked(3); }
void SettingsPage::OnSetO4(wxCommandEvent&) { OutputTestClicked(4); }

// The device tests one output at a time, so the boxes act like radio buttons
// that can also all be off; a box whose request failed returns to its state.
void SettingsPage::OutputTestClicked(int output)
{
    wxCheckBox* const boxes[] = {m_chkOutputTest1, m_chkOutputTest2, m_chkOutputTest3,
                                 m_chkOutputTest4};
    wxCheckBox* const box = boxes[output - 1];
    if (box->IsChecked())
    {
        if (m_com->IsOpen() && !m_com->CommandSetOutput(static_cast<unsigned char>(output)))
            box->SetValue(false);
        for (wxCheckBox* other : boxes)
            if (other != box)
                other->SetValue(false);
    }
    else if (m_com->IsOpen() && !m_com->CommandSetOutput(0))
        box->SetValue(true);
}

void SettingsPage::OnTBEnableClick(wxCommandEvent&)
{
    const bool pressed = m_tglTestButton->GetValue();
    m_tglTestButton->SetLabelText(pressed ? _("enabled") : _("disabled"));
    if (m_com->IsOpen())
        m_saves.Start(RequestKind::TestButton, [this](SettingId s) { return EditorValue(s); });
}

void SettingsPage::OnSetDateTimeClick(wxCommandEvent&)
{
    wxDateTime now = wxDateTime::Now();
    now.SetMillisecond(0);
    m_dateTimeEdited = false;
    m_deviceDateTime = now;
    if (!m_com->IsOpen())
        return;
    m_txtDate->ChangeValue(m_deviceDateTime.Format(m_clockFormat.date));
    m_txtTime->ChangeValue(m_deviceDateTime.Format(m_clockFormat.time));
    m_com->CommandSetDateTime(m_deviceDateTime);
}

void SettingsPage::OnResetErrorClick(wxCommandEvent&)
{
    m_com->CommandResetError();
}

void SettingsPage::OnServiceFinishedClick(wxCommandEvent&)
{
    m_com->CommandServiceFinished();
}

void SettingsPage::SaveEditor(BufferedFields& editor)
{
    editor.Save();
    if (m_com->IsOpen())
        m_saves.Start(editor.SaveKind(), [this](SettingId s) { return EditorValue(s); });
}

void SettingsPage::OnInputDelayTextChange(wxCommandEvent& event)
{
    m_delayEditor.Typed(dynamic_cast<wxTextCtrl*>(event.GetEventObject()));
}

void SettingsPage::OnDelaySaveClick(wxCommandEvent&) { SaveEditor(m_delayEditor); }
void SettingsPage::OnDelayCancelClick(wxCommandEvent&) { m_delayEditor.Cancel(); }

void SettingsPage::OnInputSeqTextChange(wxCommandEvent& event)
{
    m_seqEditor.Typed(dynamic_cast<wxTextCtrl*>(event.GetEventObject()));
}

void SettingsPage::OnSeqSaveClick(wxCommandEvent&) { SaveEditor(m_seqEditor); }
void SettingsPage::OnSeqCancelClick(wxCommandEvent&) { m_seqEditor.Cancel(); }

void SettingsPage::OnInputThresholdTextChange(wxCommandEvent& event)
{
    m_thresholdEditor.Typed(dynamic_cast<wxTextCtrl*>(event.GetEventObject()));
}

// The threshold stays "edited" after a save, until cancel: its save is one
// request with no chain to end, so its field keeps what was typed and the
// device's reports of it are not shown meanwhile.
void SettingsPage::OnFluidSaveClick(wxCommandEvent&) { SaveEditor(m_thresholdEditor); }
void SettingsPage::OnFluidCancelClick(wxCommandEvent&) { m_thresholdEditor.Cancel(); }

void SettingsPage::OfferSaveAgain(RequestKind save)
{
    for (BufferedFields* editor : m_editors)
        if (editor->SaveKind() == save)
            editor->OfferSaveAgain();
}

void SettingsPage::DeviceWent()
{
    for (BufferedFields* editor : m_editors)
        editor->EndEditing();
}
