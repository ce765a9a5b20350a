#pragma once

#include <wx/event.h>

// A complete line from the device: id is the number of its key (0 for an
// unknown key), the string is its value.
wxDECLARE_EVENT(ComReceiveEvent, wxCommandEvent);
// Reserved for a response time-out; the link itself never posts it.
wxDECLARE_EVENT(ComTimeOutEvent, wxCommandEvent);
