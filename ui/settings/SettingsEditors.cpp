// The Settings page's editors. Immediate ones send the moment the technician
// changes them: the configuration word, the operating mode, the output tests
// and the test button; and the one-shot buttons (clock, reset error, service
// finished). Buffered ones are typed into fields, confirmed with save (or
// Enter) and thrown away with cancel: the delays, the fog/pause sequence and
// the fluid threshold. Only remembered values go out: a field that holds no
// valid number sends the value last read from the device or saved. Settings
// go out through the one save path, which continues the delays and the
// sequence as a chain on the device's acknowledgements.
#include "ui/settings/SettingsPage.h"

#include "settings/ForcedInputs.h"
#include "settings/SettingSaves.h"
#include "ui/controls/InputCtrl.h"

namespace
{
// Typing: the editor's own values are no longer overwritten by the device's
// reports, and its typing can be saved or thrown away.
void StartTyping(bool& edited, wxButton* save, wxButton* cancel)
{
    edited = true;
    save->Enable();
    cancel->Enable();
}

void EndTyping(wxTextCtrl* firstField, wxButton* save, wxButton* cancel)
{
    firstField->SetFocus();
    save->Disable();
    cancel->Disable();
}

template <typename Value>
Value Remember(BufferedEditor editor, const wxTextCtrl* field, Value& remembered)
{
    if (const std::optional<long> value = ValidFieldValue(editor, field->GetValue()))
        remembered = static_cast<Value>(*value);
    return remembered;
}

void ShowRemembered(wxTextCtrl* field, long long value)
{
    field->ChangeValue(wxString::Format("%lld", value));
}
} // namespace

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
    if (setting >= SettingSequence1 && setting <= SettingSequence9)
    {
        const int index = setting - SettingSequence1;
        return Remember(BufferedEditor::Sequence, SequenceField(index), m_seqValues[index]);
    }
    switch (setting)
    {
    case SettingConfigurationWord:
        // Every setting goes out each time; hidden controls take part with what they hold.
        return EncodeConfigWord(m_com->GetDeviceType(), FlagsOfControls());
    case SettingOperatingMode: return m_cmbMode->GetSelection();
    case SettingDelayArmedTrigger:
        return Remember(BufferedEditor::Delay, m_txtDelayArmedTrigger, m_delayArmedTrigger);
    case SettingDelayTriggerFog:
        return Remember(BufferedEditor::Delay, m_txtDelayTriggerFog, m_delayTriggerFog);
    case SettingFluidThreshold:
        return Remember(BufferedEditor::Threshold, m_txtThreshold, m_thresholdValue);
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

void SettingsPage::OnInputDelayTextChange(wxCommandEvent& event)
{
    UnmarkIfTaken(event);
    StartTyping(m_delayEdited, m_btnDelaySave, m_btnDelayCancel);
    m_delayTypedSinceSave = true;
}

void SettingsPage::OnDelaySaveClick(wxCommandEvent&)
{
    EndTyping(m_txtDelayArmedTrigger, m_btnDelaySave, m_btnDelayCancel);
    m_delayTypedSinceSave = false;
    Remember(BufferedEditor::Delay, m_txtDelayArmedTrigger, m_delayArmedTrigger);
    MarkFieldsNotTaken(BufferedEditor::Delay);
    if (m_com->IsOpen())
        m_saves.Start(RequestKind::Delays, [this](SettingId s) { return EditorValue(s); });
}

void SettingsPage::OnDelayCancelClick(wxCommandEvent&)
{
    m_txtDelayArmedTrigger->SetFocus();
    EndEditing(BufferedEditor::Delay);
}

void SettingsPage::OnInputSeqTextChange(wxCommandEvent& event)
{
    UnmarkIfTaken(event);
    StartTyping(m_seqEdited, m_btnSeqSave, m_btnSeqCancel);
    m_seqTypedSinceSave = true;
}

void SettingsPage::OnSeqSaveClick(wxCommandEvent&)
{
    EndTyping(SequenceField(0), m_btnSeqSave, m_btnSeqCancel);
    m_seqTypedSinceSave = false;
    Remember(BufferedEditor::Sequence, SequenceField(0), m_seqValues[0]);
    MarkFieldsNotTaken(BufferedEditor::Sequence);
    if (m_com->IsOpen())
        m_saves.Start(RequestKind::Sequence, [this](SettingId s) { return EditorValue(s); });
}

void SettingsPage::OnSeqCancelClick(wxCommandEvent&)
{
    SequenceField(0)->SetFocus();
    EndEditing(BufferedEditor::Sequence);
}

void SettingsPage::OnInputThresholdTextChange(wxCommandEvent& event)
{
    UnmarkIfTaken(event);
    StartTyping(m_thresholdEdited, m_btnThresholdSave, m_btnThresholdCancel);
    m_thresholdTypedSinceSave = true;
}

// The threshold stays "edited" after a save, until cancel: its field keeps
// what was typed and the device's reports of it are not shown meanwhile.
void SettingsPage::OnFluidSaveClick(wxCommandEvent&)
{
    EndTyping(m_txtThreshold, m_btnThresholdSave, m_btnThresholdCancel);
    m_thresholdTypedSinceSave = false;
    Remember(BufferedEditor::Threshold, m_txtThreshold, m_thresholdValue);
    MarkFieldsNotTaken(BufferedEditor::Threshold);
    if (m_com->IsOpen())
        m_saves.Start(RequestKind::Threshold, [this](SettingId s) { return EditorValue(s); });
}

void SettingsPage::OnFluidCancelClick(wxCommandEvent&)
{
    m_txtThreshold->SetFocus();
    EndEditing(BufferedEditor::Threshold);
}

void SettingsPage::OfferSaveAgain(RequestKind save)
{
    // Only while the save is the editor's latest word: after a cancel the
    // fields show what the device last reported.
    const auto offer = [](bool edited, wxButton* saveButton, wxButton* cancel) {
        if (!edited)
            return;
        saveButton->Enable();
        cancel->Enable();
    };
    switch (save)
    {
    case RequestKind::Delays: offer(m_delayEdited, m_btnDelaySave, m_btnDelayCancel); break;
    case RequestKind::Sequence: offer(m_seqEdited, m_btnSeqSave, m_btnSeqCancel); break;
    case RequestKind::Threshold: offer(m_thresholdEdited, m_btnThresholdSave, m_btnThresholdCancel); break;
    default: break;
    }
}

void SettingsPage::ForgetTyping()
{
    for (BufferedEditor editor : {BufferedEditor::Delay, BufferedEditor::Sequence, BufferedEditor::Threshold})
        EndEditing(editor);
}

// What cancel does besides giving the first field the focus: the editor
// neither types nor writes any more, and its fields show what it remembers.
void SettingsPage::EndEditing(BufferedEditor editor)
{
    switch (editor)
    {
    case BufferedEditor::Delay:
        m_btnDelaySave->Disable();
        m_btnDelayCancel->Disable();
        m_delayEdited = m_delayTypedSinceSave = false;
        break;
    case BufferedEditor::Sequence:
        m_btnSeqSave->Disable();
        m_btnSeqCancel->Disable();
        m_seqEdited = m_seqTypedSinceSave = false;
        break;
    case BufferedEditor::Threshold:
        m_btnThresholdSave->Disable();
        m_btnThresholdCancel->Disable();
        m_thresholdEdited = m_thresholdTypedSinceSave = false;
        break;
    }
    UnmarkFields(editor);
    for (const auto& [field, kept] : FieldsAndKeptValues(editor))
        ShowRemembered(field, kept);
}
