#include "ui/controls/AccessibleName.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>

void SetAccessibleName(wxWindow* control, const wxString& name)
{
    if (AtkObject* accessible = gtk_widget_get_accessible(control->GetHandle()))
        atk_object_set_name(accessible, name.utf8_str());
}

wxString GetAccessibleName(wxWindow* control)
{
    AtkObject* accessible = gtk_widget_get_accessible(control->GetHandle());
    const char* name = accessible ? atk_object_get_name(accessible) : nullptr;
    return name ? wxString::FromUTF8(name) : wxString();
}

void SetAccessibleDescription(wxWindow* control, const wxString& description)
{
    if (AtkObject* accessible = gtk_widget_get_accessible(control->GetHandle()))
        atk_object_set_description(accessible, description.utf8_str());
}

wxString GetAccessibleDescription(wxWindow* control)
{
    AtkObject* accessible = gtk_widget_get_accessible(control->GetHandle());
    const char* description = accessible ? atk_object_get_description(accessible) : nullptr;
    return description ? wxString::FromUTF8(description) : wxString();
}
#elif wxUSE_ACCESSIBILITY
#include <wx/access.h>

namespace
{
// What a screen reader asks a control for (Active Accessibility), answered
// with what the window set; role, state and the rest stay the toolkit's and
// Windows' own.
class NamedControlAccessible : public wxWindowAccessible
{
public:
    explicit NamedControlAccessible(wxWindow* control) : wxWindowAccessible(control) {}

    wxString name;
    wxString description;

    wxAccStatus GetName(int childId, wxString* answer) override
    {
        if (childId != wxACC_SELF || name.empty())
            return wxWindowAccessible::GetName(childId, answer);
        *answer = name;
        return wxACC_OK;
    }

    wxAccStatus GetDescription(int childId, wxString* answer) override
    {
        if (childId != wxACC_SELF || description.empty())
            return wxWindowAccessible::GetDescription(childId, answer);
        *answer = description;
        return wxACC_OK;
    }
};

NamedControlAccessible& NamedAccessibleOf(wxWindow* control)
{
    auto* accessible = dynamic_cast<NamedControlAccessible*>(control->GetAccessible());
    if (!accessible)
    {
        accessible = new NamedControlAccessible(control);
        control->SetAccessible(accessible); // the control owns it
    }
    return *accessible;
}

using Question = wxAccStatus (wxAccessible::*)(int, wxString*);

wxString AskAccessible(wxWindow* control, Question question)
{
    wxString answer;
    wxAccessible* accessible = control->GetOrCreateAccessible();
    if (accessible && (accessible->*question)(wxACC_SELF, &answer) == wxACC_OK)
        return answer;
    return wxString();
}
} // namespace

void SetAccessibleName(wxWindow* control, const wxString& name)
{
    NamedAccessibleOf(control).name = name;
}

wxString GetAccessibleName(wxWindow* control)
{
    return AskAccessible(control, &wxAccessible::GetName);
}

void SetAccessibleDescription(wxWindow* control, const wxString& description)
{
    NamedAccessibleOf(control).description = description;
}

wxString GetAccessibleDescription(wxWindow* control)
{
    return AskAccessible(control, &wxAccessible::GetDescription);
}
#else
void SetAccessibleName(wxWindow* control, const wxString& name)
{
    control->SetName(name);
}

wxString GetAccessibleName(wxWindow* control)
{
    return control->GetName();
}

void SetAccessibleDescription(wxWindow* control, const wxString& description)
{
    control->SetHelpText(description);
}

wxString GetAccessibleDescription(wxWindow* control)
{
    return control->GetHelpText();
}
#endif
