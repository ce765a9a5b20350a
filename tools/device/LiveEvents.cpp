#include "tools/device/LiveEvents.h"

#include <vector>

namespace devsim
{
namespace
{

// A few happenings an hour: enough to see the journal grow in a long session.
constexpr int kShortestPauseSeconds = 4 * 60;
constexpr int kLongestPauseSeconds = 15 * 60;

} // namespace

LiveEvents::LiveEvents(Model model, unsigned seed) : m_wiring(WiringOf(model)), m_random(seed)
{
    m_nextHappening = Between(kQuietSeconds, kLongestPauseSeconds);
}

int LiveEvents::Between(int lowest, int highest)
{
    return std::uniform_int_distribution<int>(lowest, highest)(m_random);
}

void LiveEvents::Step(DeviceState& state)
{
    ++m_seconds;
    if (m_activeTriggers && m_seconds >= m_triggersEnd)
    {
        state.inputs &= ~m_activeTriggers;
        m_activeTriggers = 0;
    }
    if (m_mainsBack && m_seconds >= *m_mainsBack)
    {
        state.faults &= ~m_wiring.mainsFailedFault;
        m_mainsBack.reset();
    }
    if (m_seconds < m_nextHappening)
        return;
    Happen(state);
    m_nextHappening = m_seconds + Between(kShortestPauseSeconds, kLongestPauseSeconds);
}

// Of eight happenings, the building's mains fails in about one, and an armed
// device is triggered in about half of the rest before it is disarmed.
void LiveEvents::Happen(DeviceState& state)
{
    const int roll = Between(0, 7);
    const bool armed = (state.inputs & m_wiring.arming) != 0;
    const bool mainsIsOn = m_wiring.mainsFailedFault && !(state.faults & m_wiring.mainsFailedFault);
    if (mainsIsOn && roll == 0)
    {
        state.faults |= m_wiring.mainsFailedFault;
        m_mainsBack = m_seconds + Between(60, 10 * 60);
    }
    else if (armed && roll <= 3 && !m_activeTriggers)
        Trigger(state);
    else
        state.inputs ^= m_wiring.arming;
}

// One of the model's triggers, or the vehicle pair together, for a few seconds.
void LiveEvents::Trigger(DeviceState& state)
{
    std::vector<std::uint32_t> choices = {m_wiring.triggerP, m_wiring.triggerN,
                                          m_wiring.triggerP | m_wiring.triggerN};
    if (m_wiring.trigger3)
        choices.push_back(m_wiring.trigger3);
    m_activeTriggers = choices[static_cast<std::size_t>(
        Between(0, static_cast<int>(choices.size()) - 1))];
    state.inputs |= m_activeTriggers;
    m_triggersEnd = m_seconds + Between(3, 10);
}

} // namespace devsim
