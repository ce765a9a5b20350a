#pragma once

#include <vector>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// A field whose text the window did not take: tinted, with the reason as its
// tooltip. An empty reason takes the mark away again.
void MarkField(wxTextCtrl* field, const wxString& reason);
bool IsFieldMarked(const wxTextCtrl* field);

// An editor's note line beside its fields: the reasons of those marked, one a
// line, so that the technician reads them without pointing at a field;
// hidden while none is marked. True when the note changed (the page then
// needs a new layout).
bool ShowMarkedReasons(wxStaticText* note, const std::vector<wxTextCtrl*>& fields);
