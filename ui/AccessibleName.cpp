#include "ui/AccessibleName.h"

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
