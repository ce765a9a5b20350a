#include "ui/controls/FieldMark.h"

#include <wx/tooltip.h>

namespace
{
// Light enough for the field's text to stay readable in either theme's text colour.
const wxColour kMarkColour(255, 214, 204);
} // namespace

void MarkField(wxTextCtrl* field, const wxString& reason)
{
    if (reason.empty())
    {
        if (!IsFieldMarked(field))
            return;
        field->SetBackgroundColour(wxNullColour);
        field->UnsetToolTip();
    }
    else
    {
        field->SetBackgroundColour(kMarkColour);
        field->SetToolTip(reason);
    }
    field->Refresh();
}

bool IsFieldMarked(const wxTextCtrl* field)
{
    return field->GetToolTip() != nullptr;
}

bool ShowMarkedReasons(wxStaticText* note, const std::vector<wxTextCtrl*>& fields)
{
    wxString reasons;
    for (const wxTextCtrl* field : fields)
        if (IsFieldMarked(field))
            reasons += (reasons.empty() ? "" : "\n") + field->GetToolTipText();
    if (reasons == note->GetLabelText() && note->IsShown() == !reasons.empty())
        return false;
    note->SetLabelText(reasons);
    note->Show(!reasons.empty());
    return true;
}
