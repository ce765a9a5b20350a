/*
 * Passes a field's redraw on to wxStatusBar only when the field's rectangle has a positive width
 * and height.
 */
#include "ui/frame/StatusLineBar.h"

StatusLineBar::StatusLineBar(wxWindow* frame, wxWindowID id, long style, const wxString& name)
    : wxStatusBar(frame, id, style, name)
{
}

void StatusLineBar::DoUpdateStatusText(int field)
{
    wxRect rect;
    if (GetFieldRect(field, rect) && rect.width > 0 && rect.height > 0)
        wxStatusBar::DoUpdateStatusText(field);
}
