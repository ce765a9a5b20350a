/*
 * Moves the simulated readings a little on each Step: fluid sinks slowly, while battery voltage
 * and current wander around their starting values.
 */
#include "tools/device/LiveDrift.h"

#include <algorithm>

namespace devsim
{
namespace
{

// A random step of at most `step` that keeps the value within `spread` of nominal.
std::uint32_t Wobble(std::uint32_t value, std::uint32_t nominal, int step, int spread,
                     std::minstd_rand& random)
{
    // A reading that started at zero never drifts.
    if (nominal == 0)
        return value;
    std::uniform_int_distribution<int> delta(-step, step);
    const long next = static_cast<long>(value) + delta(random);
    // With nominal 12000 and spread 40 the result stays within 11960 to 12040.
    return static_cast<std::uint32_t>(
        std::clamp(next, static_cast<long>(nominal) - spread, static_cast<long>(nominal) + spread));
}

} // namespace

LiveDrift::LiveDrift(const DeviceState& initial, unsigned seed)
    : m_random(seed),
      m_nominalMillivolts(initial.battery.millivolts),
      m_nominalMilliamps(initial.battery.milliamps)
{
}

void LiveDrift::Step(DeviceState& state)
{
    ++m_seconds;
    if (m_seconds % kSecondsPerFluidPercent == 0 && state.fluidPercent > kLowestFluidPercent)
        --state.fluidPercent;
    state.battery.millivolts = Wobble(state.battery.millivolts, m_nominalMillivolts, 5, 40, m_random);
    // Both readings draw from one generator, so swapping these calls changes the run a seed gives.
    state.battery.milliamps = Wobble(state.battery.milliamps, m_nominalMilliamps, 3, 20, m_random);
}

} // namespace devsim
