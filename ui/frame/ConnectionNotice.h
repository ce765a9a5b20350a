#pragma once

#include <optional>
#include <wx/string.h>

// What the window knows about the link while no device has said who it is.
struct ConnectionState
{
    bool open = false;          // a device's port is open
    bool identified = false;    // and the device has said who it is
    bool lost = false;          // a device went away and none has answered since
    bool portInUse = false;     // a device was found, but another program holds its port
    bool driverMissing = false; // no driver for the USB serial bridge is installed
    // Of the open device's bridge chip, where the bridge can tell; and the
    // port it sits on, empty where the bridge names none.
    std::optional<int> latencyTimerMs;
    wxString port;
};

// What the window says about the connection: a short state in the top line,
// where the identification will stand, and in a bar above it what the
// technician can do about it. Once a device has identified, the bar only says
// how to lower a port's latency timer that slows every answer.
struct ConnectionNotice
{
    wxString state;
    wxString advice;
    bool warning = false; // something stands in the way, rather than nothing being there yet
};

ConnectionNotice NoticeFor(const ConnectionState& connection);
