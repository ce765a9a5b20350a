#pragma once

// What a technician does with the window's controls, without a mouse: each
// call changes the control as the click, keystroke or choice would and lets
// the control raise the event the toolkit raises for it, which travels up to
// the window like the real one.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

void Click(wxCheckBox* box); // toggles the check mark
void Click(wxToggleButton* button);
void Click(wxButton* button);
void Click(wxRadioButton* button); // selects it
void Type(wxTextCtrl* field, const wxString& text); // replaces the field's text
void PressEnter(wxTextCtrl* field);
void Choose(wxComboBox* list, int index);
