#include "ui/settings/BufferedFields.h"

#include "ui/controls/FieldMark.h"
#include "ui/controls/QuietUpdate.h"

#include <wx/translation.h>

namespace
{
wxString NumberText(long long value)
{
    return wxString::Format("%lld", value);
}
} // namespace

BufferedFields::BufferedFields(BufferedEditor kind, SettingId first, int fieldCount, int valueCount,
                               const char* untranslatedCaption)
    : kind(kind), first(first), caption(untranslatedCaption), kept(valueCount), fields(fieldCount)
{
}

RequestKind BufferedFields::SaveKind() const
{
    return InfoOf(first).written;
}

wxString BufferedFields::Caption() const
{
    return wxGetTranslation(caption);
}

bool BufferedFields::Edits(SettingId setting) const
{
    return setting >= first && setting < first + static_cast<int>(fields.size());
}

void BufferedFields::Typed(wxTextCtrl* field)
{
    if (field && ValidFieldValue(kind, field->GetValue()))
        Unmark(field);
    edited = true;
    typedSinceSave = true;
    saveButton->Enable();
    cancelButton->Enable();
}

// The fields after the first go out later in a chain, each read as its
// request goes out; one whose text stays invalid goes out as kept, which its
// mark already says.
void BufferedFields::Save()
{
    fields.front()->SetFocus();
    saveButton->Disable();
    cancelButton->Disable();
    typedSinceSave = false;
    Remember(0);
    for (size_t i = 0; i < fields.size(); ++i)
        MarkField(fields[i], NotTakenReason(kind, fields[i]->GetValue(), kept[i]));
    ShowNote();
}

void BufferedFields::Cancel()
{
    fields.front()->SetFocus();
    EndEditing();
}

void BufferedFields::EndEditing()
{
    saveButton->Disable();
    cancelButton->Disable();
    edited = typedSinceSave = false;
    for (wxTextCtrl* field : fields)
        MarkField(field, wxEmptyString);
    ShowNote();
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->ChangeValue(NumberText(kept[i]));
}

void BufferedFields::OfferSaveAgain()
{
    if (!edited)
        return;
    saveButton->Enable();
    cancelButton->Enable();
}

void BufferedFields::ChainEnded()
{
    if (!typedSinceSave)
        edited = false;
}

bool BufferedFields::HoldsTypingNotSaved() const
{
    // Edited stays true while the save is on its way; only typing since the
    // save was not sent.
    return edited && typedSinceSave;
}

// The field loses its mark; the note line keeps saying what was not taken
// until the technician types, saves or cancels.
void BufferedFields::ShowReported(int index, long long value)
{
    if (edited)
        return;
    kept[index] = value;
    ShowText(fields[index], NumberText(value));
    MarkField(fields[index], wxEmptyString);
}

long long BufferedFields::Value(SettingId setting)
{
    return Remember(setting - first);
}

long long BufferedFields::Remember(int index)
{
    if (const std::optional<long> value = ValidFieldValue(kind, fields[index]->GetValue()))
        kept[index] = *value;
    return kept[index];
}

void BufferedFields::Unmark(wxTextCtrl* field)
{
    MarkField(field, wxEmptyString);
    ShowNote();
}

void BufferedFields::ShowNote()
{
    if (ShowMarkedReasons(note, fields) && noteResized)
        noteResized();
}
