#pragma once

#include <wx/event.h>
#include <wx/string.h>

// What the link hands its owner: the id is the number of the line's key (0
// for an unknown key), the string is the line's value. The link builds on the
// toolkit's base library alone, without the window library's command event;
// a line still counts as input, as a command event would (a yield that leaves
// the technician's input for later leaves it too).
class ComEvent : public wxEvent
{
public:
    explicit ComEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxEvent(id, type) {}

    const wxString& GetString() const { return m_string; }
    void SetString(const wxString& text) { m_string = text; }

    wxEvent* Clone() const override { return new ComEvent(*this); }
    wxEventCategory GetEventCategory() const override { return wxEVT_CATEGORY_USER_INPUT; }

private:
    wxString m_string;
};

// A complete line from the device.
wxDECLARE_EVENT(ComReceiveEvent, ComEvent);
// Reserved for a response time-out; the link itself never posts it.
wxDECLARE_EVENT(ComTimeOutEvent, ComEvent);
