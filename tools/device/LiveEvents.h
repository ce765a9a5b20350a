#pragma once

#include "tools/device/DeviceState.h"
#include "tools/device/DeviceWiring.h"

#include <cstdint>
#include <optional>
#include <random>

namespace devsim
{

// What happens to an installed device while the simulator runs: now and then
// it is armed or disarmed, triggered for a few seconds while armed, and the
// building model's mains fails for a few minutes. Only inputs and fault bits
// move; JournalWatch writes the entries. Nothing happens in the first minutes,
// so a short session (and every test) sees the device as it was started.
class LiveEvents
{
public:
    static constexpr int kQuietSeconds = 5 * 60;

    explicit LiveEvents(Model model, unsigned seed = 1);

    // One step per second of device time.
    void Step(DeviceState& state);

private:
    int Between(int lowest, int highest); // a random whole number, both ends included
    void Happen(DeviceState& state);
    void Trigger(DeviceState& state);

    DeviceWiring m_wiring;
    std::minstd_rand m_random;
    int m_seconds = 0;
    int m_nextHappening;
    std::uint32_t m_activeTriggers = 0;
    int m_triggersEnd = 0;
    std::optional<int> m_mainsBack;
};

} // namespace devsim
