#pragma once

#include <wx/statusbr.h>

// The window's status bar. GTK gives the bar its height only once the window
// has been placed on the screen; a field's text changed before then (a device
// that answers at once) would ask GTK to redraw a rectangle of negative
// height, which it reports on standard error as a bug. Such a change is kept
// without a redraw: sizing the bar paints every field anyway.
class StatusLineBar : public wxStatusBar
{
public:
    StatusLineBar(wxWindow* frame, wxWindowID id, long style, const wxString& name);

protected:
    void DoUpdateStatusText(int field) override;
};
