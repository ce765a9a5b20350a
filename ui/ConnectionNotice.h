#pragma once

#include <wx/string.h>

// What the window knows about the link while no device has said who it is.
struct ConnectionState
{
    bool open = false;          // a device's port is open
    bool identified = false;    // and the device has said who it is
    bool lost = false;          // a device went away and none has answered since
    bool portInUse = false;     // a device was found, but another program holds its port
    bool driverMissing = false; // no driver for the USB serial bridge is installed
};

// What the window says about the connection: a short state in the top line,
// where the identification will stand, and in a bar above it what the
// technician can do about it. Both are empty once a device has identified.
struct ConnectionNotice
{
    wxString state;
    wxString advice;
    bool warning = false; // something stands in the way, rather than nothing being there yet
};

ConnectionNotice NoticeFor(const ConnectionState& connection);
