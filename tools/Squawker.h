#pragma once

#include "tools/PacedWriter.h"

#include <chrono>
#include <string>
#include <vector>

namespace devsim
{

// When the device reports on its own: one full round of the model's report
// keys per round time, the lines spread evenly over it, so every live line
// (inputs, outputs, faults, fluid, clock) goes out once a round.
class Squawker
{
public:
    explicit Squawker(std::vector<std::string> keys,
                      std::chrono::milliseconds roundTime = std::chrono::milliseconds(1000));

    // Reporting was switched on: a round starts with its first line right away.
    void Start(SteadyClock::time_point now);
    // The keys whose turn has come by `now`, in order.
    std::vector<std::string> Due(SteadyClock::time_point now);
    SteadyClock::time_point NextDue() const { return m_nextDue; }

private:
    std::vector<std::string> m_keys;
    SteadyClock::duration m_interval;
    std::size_t m_next = 0;
    SteadyClock::time_point m_nextDue{};
};

} // namespace devsim
