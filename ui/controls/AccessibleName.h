#pragma once

#include <wx/string.h>
#include <wx/window.h>

// Gives a control without a label of its own (a check box whose caption is a
// separate text, a field beside its caption) the name that screen readers
// and accessibility tools announce for it.
void SetAccessibleName(wxWindow* control, const wxString& name);
// The name set above, or the toolkit's own; empty when there is none.
wxString GetAccessibleName(wxWindow* control);
// A longer text an assistive tool reads after the name, such as the hint a
// field shows while it is empty.
void SetAccessibleDescription(wxWindow* control, const wxString& description);
wxString GetAccessibleDescription(wxWindow* control);
