/*
 * Turns changes between two looks at the device state into journal entries. Each Notice compares a
 * fresh snapshot with the stored one, so a change that comes and goes between two calls leaves no
 * entry.
 */
#include "tools/device/JournalWatch.h"

#include "tools/device/DeviceWiring.h"

namespace devsim
{

JournalWatch::JournalWatch(const DeviceState& initial) : m_seen(Look(initial))
{
}

JournalWatch::Seen JournalWatch::Look(const DeviceState& state)
{
    return Seen{state.inputs, state.faults, state.fluidPercent < state.fluidThreshold};
}

void JournalWatch::Notice(DeviceState& state, std::time_t deviceNow)
{
    const Seen now = Look(state);
    const DeviceWiring wiring = WiringOf(state.model);
    // One bit per input: inputs going from 0101 to 0110 give rose 0010 and fell 0001.
    const std::uint32_t rose = now.inputs & ~m_seen.inputs;
    const std::uint32_t fell = m_seen.inputs & ~now.inputs;
    auto record = [&](std::uint16_t code) { state.journal.Record(deviceNow, code); };

    if (rose & wiring.arming)
        record(kEventArmed);
    if (fell & wiring.arming)
        record(kEventDisarmed);
    if (rose & wiring.verification)
        record(kEventVerification1);
    // The pair has an entry of its own: a second trigger joining the first is
    // written as both, not as itself.
    const std::uint32_t pair = wiring.triggerP | wiring.triggerN;
    if (rose & pair)
        record((now.inputs & pair) == pair ? kEventTriggerNAndP
               : (rose & wiring.triggerP)  ? kEventTriggerP
                                           : kEventTriggerN);
    if (rose & wiring.trigger3)
        record(kEventTrigger3);
    if (rose & wiring.fireAlarm)
        record(kEventFireAlarm);
    // Only faults that are new since the last look survive the mask, so a lasting mains failure is
    // written once.
    if (now.faults & ~m_seen.faults & wiring.mainsFailedFault)
        record(kEventMainsFailed);
    if (now.fluidLow && !m_seen.fluidLow)
        record(kEventLowFluid);

    // Replaced last, since the comparisons above need the old snapshot.
    m_seen = now;
}

} // namespace devsim
