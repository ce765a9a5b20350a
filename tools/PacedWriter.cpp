#include "tools/PacedWriter.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace devsim
{

void PacedWriter::Enqueue(const std::string& line, std::optional<Pause> pause)
{
    if (m_queue.empty())
        m_resumingFromIdle = true;
    if (pause)
        m_pauses.push_back({m_queue.size() + std::min(pause->after, line.size()), pause->length});
    m_queue += line;
    m_queue += "\r\n";
    DropOldestLines();
}

// Only what the device's buffer would hold counts and can go, oldest first.
// Not the rest of a line already begun: the reader would see two lines spliced
// into one. Not a line longer than the buffer: the device sends such an answer
// as it reads it from memory. And not the newest line.
void PacedWriter::DropOldestLines()
{
    // Lines hold no line feed but their own.
    const std::size_t begun = m_midLine ? m_queue.find('\n') + 1 : 0;
    if (m_queue.size() - begun <= kMaxQueued)
        return;

    struct Held
    {
        std::size_t start;
        std::size_t length;
    };
    std::vector<Held> held;
    std::size_t heldBytes = 0;
    for (std::size_t start = begun; start < m_queue.size();)
    {
        const std::size_t length = m_queue.find('\n', start) + 1 - start;
        if (length <= kMaxQueued)
        {
            held.push_back({start, length});
            heldBytes += length;
        }
        start += length;
    }

    const bool newestIsHeld = !held.empty() && held.back().start + held.back().length == m_queue.size();
    const std::size_t droppable = held.size() - (newestIsHeld ? 1 : 0);
    std::size_t dropped = 0;
    while (heldBytes > kMaxQueued && dropped < droppable)
        heldBytes -= held[dropped++].length;
    // From the back, so that the earlier starts stay valid.
    while (dropped > 0)
    {
        --dropped;
        Erase(held[dropped].start, held[dropped].length);
    }
}

// A dropped line takes its pause with it; pauses further back move forward.
void PacedWriter::Erase(std::size_t start, std::size_t length)
{
    m_queue.erase(start, length);
    for (auto pause = m_pauses.begin(); pause != m_pauses.end();)
    {
        if (pause->after >= start + length)
            pause->after -= length;
        else if (pause->after >= start)
        {
            pause = m_pauses.erase(pause);
            continue;
        }
        ++pause;
    }
}

// Once everything before a pause is written, the pause runs from the moment
// those bytes have left the line.
void PacedWriter::StartDuePause(SteadyClock::time_point now)
{
    if (m_pauses.empty() || m_pauses.front().after != 0)
        return;
    m_heldUntil = (m_pacing ? std::max(now, m_lineFreeAt) : now) + m_pauses.front().length;
    m_pauses.pop_front();
    m_resumingFromIdle = true; // a pause leaves nothing to catch up on
}

bool PacedWriter::Flush(int fd, SteadyClock::time_point now)
{
    StartDuePause(now);
    if (m_queue.empty() || now < m_heldUntil)
        return true;

    std::size_t allowed = m_queue.size();
    SteadyClock::time_point start = now;
    if (m_pacing)
    {
        if (now < m_lineFreeAt)
            return true;
        // While a backlog drains, a late wake-up may catch up on at most one
        // burst, so the average stays the line rate; after an idle line there is
        // nothing to catch up on.
        const auto catchUp = m_resumingFromIdle ? SteadyClock::duration::zero()
                                                : kByteTime * static_cast<long>(kBurstBytes);
        start = std::max(m_lineFreeAt, now - catchUp);
        allowed = std::min(allowed, kBurstBytes);
    }
    if (!m_pauses.empty())
        allowed = std::min(allowed, m_pauses.front().after);

    const ssize_t written = ::write(fd, m_queue.data(), allowed);
    if (written < 0)
    {
        m_blocked = errno == EAGAIN || errno == EWOULDBLOCK;
        return m_blocked || errno == EINTR;
    }
    m_blocked = static_cast<std::size_t>(written) < allowed;
    if (written > 0)
        m_midLine = m_queue[static_cast<std::size_t>(written) - 1] != '\n';
    m_queue.erase(0, static_cast<std::size_t>(written));
    for (Pause& pause : m_pauses)
        pause.after -= static_cast<std::size_t>(written);
    m_resumingFromIdle = false;
    if (m_pacing)
        m_lineFreeAt = start + kByteTime * written;
    StartDuePause(now);
    return true;
}

std::optional<SteadyClock::time_point> PacedWriter::NextWriteTime() const
{
    if (m_queue.empty())
        return std::nullopt;
    return std::max(m_pacing ? m_lineFreeAt : SteadyClock::time_point{}, m_heldUntil);
}

void PacedWriter::Clear()
{
    m_queue.clear();
    m_midLine = false;
    m_blocked = false;
    m_pauses.clear();
    m_heldUntil = {};
}

} // namespace devsim
