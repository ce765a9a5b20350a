#include "tools/PacedWriter.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace devsim
{

void PacedWriter::Enqueue(const std::string& line)
{
    if (m_queue.empty())
        m_resumingFromIdle = true;
    m_queue += line;
    m_queue += "\r\n";
    if (m_queue.size() > kMaxQueued)
        DropOldestLines();
}

void PacedWriter::DropOldestLines()
{
    const std::size_t excess = m_queue.size() - kMaxQueued;
    const std::size_t lineEnd = m_queue.find("\r\n", excess);
    m_queue.erase(0, lineEnd == std::string::npos ? m_queue.size() : lineEnd + 2);
}

bool PacedWriter::Flush(int fd, SteadyClock::time_point now)
{
    if (m_queue.empty())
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

    const ssize_t written = ::write(fd, m_queue.data(), allowed);
    if (written < 0)
    {
        m_blocked = errno == EAGAIN || errno == EWOULDBLOCK;
        return m_blocked || errno == EINTR;
    }
    m_blocked = static_cast<std::size_t>(written) < allowed;
    m_queue.erase(0, static_cast<std::size_t>(written));
    m_resumingFromIdle = false;
    if (m_pacing)
        m_lineFreeAt = start + kByteTime * written;
    return true;
}

std::optional<SteadyClock::time_point> PacedWriter::NextWriteTime() const
{
    if (m_queue.empty())
        return std::nullopt;
    return m_pacing ? m_lineFreeAt : SteadyClock::time_point{};
}

void PacedWriter::Clear()
{
    m_queue.clear();
    m_blocked = false;
}

} // namespace devsim
