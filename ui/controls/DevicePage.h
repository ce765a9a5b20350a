#pragma once

#include "device/DeviceLine.h"
#include "link/bridge/DeviceType.h"

#include <vector>
#include <wx/string.h>

// What the frame knows of each of its pages: which keys' lines the page
// takes, a device that came or went, whether the page may work, and a new
// layout once its controls changed.
class DevicePage : public LineTaker
{
public:
    // The keys of the lines the page takes, for the session to route them here.
    virtual std::vector<int> Keys() const = 0;
    // A device of `model` identified itself; `first` when none was connected
    // before (and not when the same device identifies itself again).
    virtual void DeviceCame(DeviceType model, const wxString& identification, bool first) = 0;
    // The device went away: what was meant for it ends with it.
    virtual void DeviceWent() {}
    // `connected`: a device is there; `otherWork`: the page may write to it
    // (no firmware update holds the link).
    virtual void AllowWork(bool connected, bool otherWork) = 0;
    // Lays the page out again after controls were shown, hidden or renamed.
    virtual void Relayout() = 0;
};
