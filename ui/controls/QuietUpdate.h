#pragma once

#include <wx/colour.h>
#include <wx/control.h>
#include <wx/ctrlsub.h>
#include <wx/textctrl.h>

// What a control shows, changed only where it differs. A reporting device
// repeats most of its values several times a second; setting the same text,
// label, mark or colour again still makes the toolkit measure, lay out and
// draw the control anew, which is most of what the window costs while
// connected.
//
// A text field's text without the event a typed change sends.
void ShowText(wxTextCtrl* field, const wxString& text);
void ShowLabelText(wxControl* control, const wxString& label);
void ShowSelection(wxItemContainerImmutable* list, int index);

// The value of a control that holds one: a check box's or radio button's
// mark, a toggle button's pressed state, a gauge's level. (A text field's
// SetValue would send an event: ShowText is for those.)
template <typename Control, typename Value>
void ShowValue(Control* control, Value value)
{
    // In the control's own type: a mark given as a bit of a word (4) is on.
    const auto shown = static_cast<decltype(control->GetValue())>(value);
    if (control->GetValue() != shown)
        control->SetValue(shown);
}
// True where the colour changed, and the window has to be drawn anew.
bool ShowBackground(wxWindow* window, const wxColour& colour);
