#pragma once

#include <wx/string.h>

// One line cut from the received text: its two-character key and its value.
struct ReceivedLine
{
    wxString key;
    wxString value;
};

// Cuts at most one complete line (ending in CR LF) from the front of buffer.
// Leading white space is dropped first, so the line end of the previous line
// and empty lines vanish. Returns false, leaving the rest in buffer, while no
// complete line is there. The CR LF of a cut line stays at the buffer's front
// and is dropped by the next call.
bool CutLine(wxString& buffer, ReceivedLine& line);

// Whether CutLine would cut a line from this buffer now.
bool HasCompleteLine(const wxString& buffer);
