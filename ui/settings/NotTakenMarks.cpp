// Saying where the technician looks that a typed value was not taken: the
// editors keep the remembered value for a field that holds no valid number,
// and the field stays marked, with the value kept and the range allowed,
// until it holds a valid number again.
#include "ui/settings/SettingsPage.h"

#include "settings/FieldRules.h"
#include "ui/controls/FieldMark.h"
#include "ui/settings/SettingsIds.h"

namespace
{
BufferedEditor EditorOf(const wxWindow* field)
{
    switch (field->GetId())
    {
    case ID_DELAY: return BufferedEditor::Delay;
    case ID_SEQUENCE: return BufferedEditor::Sequence;
    default: return BufferedEditor::Threshold;
    }
}
} // namespace

std::vector<std::pair<wxTextCtrl*, long long>>
SettingsPage::FieldsAndKeptValues(BufferedEditor editor) const
{
    switch (editor)
    {
    case BufferedEditor::Delay:
        return {{m_txtDelayArmedTrigger, m_delayArmedTrigger},
                {m_txtDelayTriggerFog, m_delayTriggerFog}};
    case BufferedEditor::Sequence:
    {
        std::vector<std::pair<wxTextCtrl*, long long>> fields;
        for (int index = 0; index < 9; ++index)
            fields.emplace_back(SequenceField(index), m_seqValues[index]);
        return fields;
    }
    case BufferedEditor::Threshold: break;
    }
    return {{m_txtThreshold, m_thresholdValue}};
}

// Called on save, after the first field was taken or not: the fields after it
// go out later in the chain, with the kept value while their text stays invalid.
void SettingsPage::MarkFieldsNotTaken(BufferedEditor editor)
{
    for (const auto& [field, kept] : FieldsAndKeptValues(editor))
        MarkField(field, NotTakenReason(editor, field->GetValue(), kept));
    ShowNotTakenNote(editor);
}

void SettingsPage::UnmarkIfTaken(const wxCommandEvent& typed)
{
    auto* field = dynamic_cast<wxTextCtrl*>(typed.GetEventObject());
    if (field && ValidFieldValue(EditorOf(field), field->GetValue()))
        UnmarkField(field);
}

void SettingsPage::UnmarkField(wxTextCtrl* field)
{
    MarkField(field, wxEmptyString);
    ShowNotTakenNote(EditorOf(field));
}

void SettingsPage::UnmarkFields(BufferedEditor editor)
{
    for (const auto& field : FieldsAndKeptValues(editor))
        MarkField(field.first, wxEmptyString);
    ShowNotTakenNote(editor);
}

void SettingsPage::ShowNotTakenNote(BufferedEditor editor)
{
    wxStaticText* note = editor == BufferedEditor::Delay      ? m_lblDelayNote
                         : editor == BufferedEditor::Sequence ? m_lblSeqNote
                                                              : m_lblThresholdNote;
    std::vector<wxTextCtrl*> fields;
    for (const auto& field : FieldsAndKeptValues(editor))
        fields.push_back(field.first);
    if (ShowMarkedReasons(note, fields))
        Relayout();
}
