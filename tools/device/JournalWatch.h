#pragma once

#include "tools/device/DeviceState.h"

#include <cstdint>
#include <ctime>

namespace devsim
{

// Writes the entries the device's firmware writes as things happen to it:
// armed and disarmed, a trigger or verification input going active, the mains
// failing, the fluid falling below its warning level. It compares the state
// with what it saw last time, so a change is recorded whatever made it; what
// the device started with is not an event.
class JournalWatch
{
public:
    explicit JournalWatch(const DeviceState& initial);

    // Records, at the device time deviceNow, every event since the last call.
    void Notice(DeviceState& state, std::time_t deviceNow);

private:
    struct Seen
    {
        std::uint32_t inputs;
        std::uint32_t faults;
        bool fluidLow;
    };
    static Seen Look(const DeviceState& state);

    Seen m_seen;
};

} // namespace devsim
