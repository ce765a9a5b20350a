#pragma once

#include "device/DeviceLine.h"
#include "link/bridge/DeviceType.h"

#include <wx/string.h>

// A piece of work over many lines that a device session runs beside its own:
// a settings file to or from the device, a firmware update. The session tells
// it what happens to the device; it asks the session what it needs through
// the session's own calls.
class SessionOperation
{
public:
    virtual ~SessionOperation() = default;

    // Every line from the device, after the record of the device and the
    // line's own taker have had it.
    virtual void TakeLine(const DeviceLine&) {}
    // The link went; what the operation waits for or sends ends or pauses.
    virtual void LinkLost() {}
    // A device of `model` identified itself, after the window's parts were told.
    virtual void DeviceIdentified(DeviceType /*model*/, const wxString& /*identification*/) {}
    // Whether the session is to ask the device who it is on every tick (a
    // device restarting after an update says so only when asked).
    virtual bool AsksIdentification() const { return false; }
};
