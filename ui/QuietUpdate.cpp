#include "ui/QuietUpdate.h"

void ShowText(wxTextCtrl* field, const wxString& text)
{
    if (field->GetValue() != text)
        field->ChangeValue(text);
}

void ShowLabelText(wxControl* control, const wxString& label)
{
    if (control->GetLabelText() != label)
        control->SetLabelText(label);
}

void ShowChecked(wxCheckBox* box, bool checked)
{
    if (box->GetValue() != checked)
        box->SetValue(checked);
}

void ShowPressed(wxToggleButton* button, bool pressed)
{
    if (button->GetValue() != pressed)
        button->SetValue(pressed);
}

void ShowSelection(wxItemContainerImmutable* list, int index)
{
    if (list->GetSelection() != index)
        list->SetSelection(index);
}

void ShowGauge(wxGauge* gauge, int value)
{
    if (gauge->GetValue() != value)
        gauge->SetValue(value);
}

bool ShowBackground(wxWindow* window, const wxColour& colour)
{
    if (window->GetBackgroundColour() == colour)
        return false;
    window->SetBackgroundColour(colour);
    return true;
}
