#include "tools/Squawker.h"

#include <utility>

namespace devsim
{

Squawker::Squawker(std::vector<std::string> keys, std::chrono::milliseconds roundTime)
    : m_keys(std::move(keys)),
      m_interval(std::chrono::duration_cast<SteadyClock::duration>(roundTime) /
                 static_cast<int>(m_keys.empty() ? 1 : m_keys.size()))
{
}

void Squawker::Start(SteadyClock::time_point now)
{
    m_next = 0;
    m_nextDue = now;
}

std::vector<std::string> Squawker::Due(SteadyClock::time_point now)
{
    std::vector<std::string> due;
    if (m_keys.empty())
        return due;
    // After a stall (a stopped process, a slow machine) the device does not
    // fire a backlog of old lines; it carries on from now.
    if (now - m_nextDue > m_interval * static_cast<int>(m_keys.size()))
        m_nextDue = now;
    while (m_nextDue <= now)
    {
        due.push_back(m_keys[m_next]);
        m_next = (m_next + 1) % m_keys.size();
        m_nextDue += m_interval;
    }
    return due;
}

} // namespace devsim
