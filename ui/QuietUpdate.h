#pragma once

#include <wx/checkbox.h>
#include <wx/colour.h>
#include <wx/ctrlsub.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

// What a control shows, changed only where it differs. A reporting device
// repeats most of its values several times a second; setting the same text,
// label, mark or colour again still makes the toolkit measure, lay out and
// draw the control anew, which is most of what the window costs while
// connected.
void ShowText(wxTextCtrl* field, const wxString& text);
void ShowLabelText(wxControl* control, const wxString& label);
void ShowChecked(wxCheckBox* box, bool checked);
void ShowPressed(wxToggleButton* button, bool pressed);
void ShowSelection(wxItemContainerImmutable* list, int index);
void ShowGauge(wxGauge* gauge, int value);
// True where the colour changed, and the window has to be drawn anew.
bool ShowBackground(wxWindow* window, const wxColour& colour);
