#include "ui/controls/QuietUpdate.h"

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

void ShowSelection(wxItemContainerImmutable* list, int index)
{
    if (list->GetSelection() != index)
        list->SetSelection(index);
}

bool ShowBackground(wxWindow* window, const wxColour& colour)
{
    if (window->GetBackgroundColour() == colour)
        return false;
    window->SetBackgroundColour(colour);
    return true;
}
