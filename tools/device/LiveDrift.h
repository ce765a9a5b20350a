#pragma once

#include "tools/device/DeviceState.h"

#include <random>

namespace devsim
{

// Moves the measured values the way a real device's readings move: the fluid
// level sinks one percent now and then, the battery values wobble a little
// around where they started.
class LiveDrift
{
public:
    explicit LiveDrift(const DeviceState& initial, unsigned seed = 1);

    // One step per second of device time.
    void Step(DeviceState& state);

private:
    static constexpr int kSecondsPerFluidPercent = 30;
    static constexpr int kLowestFluidPercent = 5;

    std::minstd_rand m_random;
    std::uint32_t m_nominalMillivolts;
    std::uint32_t m_nominalMilliamps;
    int m_seconds = 0;
};

} // namespace devsim
