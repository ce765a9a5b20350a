#include "tests/support/TechnicianActions.h"

namespace
{
void Raise(wxWindow* control, wxEventType type, int value = 0)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->ProcessWindowEvent(event);
}
} // namespace

void Click(wxCheckBox* box)
{
    box->SetValue(!box->GetValue());
    Raise(box, wxEVT_CHECKBOX, box->GetValue());
}

void Click(wxToggleButton* button)
{
    button->SetValue(!button->GetValue());
    Raise(button, wxEVT_TOGGLEBUTTON, button->GetValue());
}

void Click(wxButton* button)
{
    Raise(button, wxEVT_BUTTON);
}

void Click(wxRadioButton* button)
{
    button->SetValue(true);
    Raise(button, wxEVT_RADIOBUTTON, 1);
}

void Type(wxTextCtrl* field, const wxString& text)
{
    field->SetValue(text); // raises the text event, as typing does
}

void PressEnter(wxTextCtrl* field)
{
    wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
    event.SetEventObject(field);
    event.SetString(field->GetValue());
    field->ProcessWindowEvent(event);
}

void Choose(wxComboBox* list, int index)
{
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(index);
    event.SetString(list->GetString(index));
    list->ProcessWindowEvent(event);
}
