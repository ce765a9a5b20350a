// The delays, the fog/pause sequence and the fluid threshold: typed into
// fields, confirmed with save (or Enter) and thrown away with cancel. Only
// remembered values go out: a field that holds no valid number sends the
// value last read from the device or saved. The delays and the sequence
// continue as a chain on the device's acknowledgements (see the read-back).
#include "ui/frmOptions.h"

#include "editors/FieldRules.h"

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
void Remember(BufferedEditor editor, const wxTextCtrl* field, Value& remembered)
{
    if (const std::optional<long> value = ValidFieldValue(editor, field->GetValue()))
        remembered = static_cast<Value>(*value);
}

void ShowRemembered(wxTextCtrl* field, long long value)
{
    field->ChangeValue(wxString::Format("%lld", value));
}
} // namespace

void frmOptions::OnInputDelayTextChange(wxCommandEvent& event)
{
    UnmarkIfTaken(event);
    StartTyping(m_delayEdited, m_btnDelaySave, m_btnDelayCancel);
    m_delayTypedSinceSave = true;
}

void frmOptions::OnDelaySaveClick(wxCommandEvent&)
{
    EndTyping(m_txtDelayArmedTrigger, m_btnDelaySave, m_btnDelayCancel);
    m_delayTypedSinceSave = false;
    Remember(BufferedEditor::Delay, m_txtDelayArmedTrigger, m_delayArmedTrigger);
    MarkFieldsNotTaken(BufferedEditor::Delay);
    if (m_com->IsOpen())
        m_com->CommandSetDelay(static_cast<short>(m_delayArmedTrigger));
}

void frmOptions::OnDelayCancelClick(wxCommandEvent&)
{
    EndTyping(m_txtDelayArmedTrigger, m_btnDelaySave, m_btnDelayCancel);
    m_delayEdited = false;
    UnmarkFields(BufferedEditor::Delay);
    ShowRemembered(m_txtDelayArmedTrigger, m_delayArmedTrigger);
    ShowRemembered(m_txtDelayTriggerFog, m_delayTriggerFog);
}

void frmOptions::OnInputSeqTextChange(wxCommandEvent& event)
{
    UnmarkIfTaken(event);
    StartTyping(m_seqEdited, m_btnSeqSave, m_btnSeqCancel);
    m_seqTypedSinceSave = true;
}

void frmOptions::OnSeqSaveClick(wxCommandEvent&)
{
    EndTyping(SequenceField(0), m_btnSeqSave, m_btnSeqCancel);
    m_seqTypedSinceSave = false;
    Remember(BufferedEditor::Sequence, SequenceField(0), m_seqValues[0]);
    MarkFieldsNotTaken(BufferedEditor::Sequence);
    if (m_com->IsOpen())
        m_com->CommandSetSequences(0, static_cast<long>(m_seqValues[0]));
}

void frmOptions::OnSeqCancelClick(wxCommandEvent&)
{
    EndTyping(SequenceField(0), m_btnSeqSave, m_btnSeqCancel);
    m_seqEdited = false;
    UnmarkFields(BufferedEditor::Sequence);
    for (int index = 0; index < 9; ++index)
        ShowRemembered(SequenceField(index), m_seqValues[index]);
}

void frmOptions::OnInputThresholdTextChange(wxCommandEvent& event)
{
    UnmarkIfTaken(event);
    StartTyping(m_thresholdEdited, m_btnThresholdSave, m_btnThresholdCancel);
}

// The threshold stays "edited" after a save, until cancel: its field keeps
// what was typed and the device's reports of it are not shown meanwhile.
void frmOptions::OnFluidSaveClick(wxCommandEvent&)
{
    EndTyping(m_txtThreshold, m_btnThresholdSave, m_btnThresholdCancel);
    Remember(BufferedEditor::Threshold, m_txtThreshold, m_thresholdValue);
    MarkFieldsNotTaken(BufferedEditor::Threshold);
    if (m_com->IsOpen())
        m_com->CommandSetFluidThreshold(m_thresholdValue);
}

void frmOptions::OnFluidCancelClick(wxCommandEvent&)
{
    EndTyping(m_txtThreshold, m_btnThresholdSave, m_btnThresholdCancel);
    m_thresholdEdited = false;
    UnmarkFields(BufferedEditor::Threshold);
    ShowRemembered(m_txtThreshold, m_thresholdValue);
}
