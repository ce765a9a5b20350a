#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace devsim
{

using SteadyClock = std::chrono::steady_clock;

// The device's transmit queue. A pseudo-terminal moves bytes at once, but the
// real device sits behind a 38400 baud 8N1 line (10 bits a byte, about 260 µs),
// so with pacing on the queue is drained at that rate, a few bytes at a time,
// and never blocks: the caller polls and calls Flush when NextWriteTime comes.
class PacedWriter
{
public:
    static constexpr std::chrono::nanoseconds kByteTime{1'000'000'000LL * 10 / 38400};
    // Bytes written in one go; keeps wake-ups to a few hundred a second while
    // the line stays within one burst of the real timing.
    static constexpr std::size_t kBurstBytes = 8;
    // What an unread device would buffer before it drops old output (the real
    // bridge overruns the same way when nobody reads it). A longer line, such
    // as a long journal, still goes out whole.
    static constexpr std::size_t kMaxQueued = 4096;

    explicit PacedWriter(bool pacing) : m_pacing(pacing) {}

    // A stop in the middle of a line: after its first `after` bytes, nothing
    // leaves for `length` (the device was interrupted while sending).
    struct Pause
    {
        std::size_t after;
        SteadyClock::duration length;
    };

    // Queues one line, of any length, that holds no line feed; the line end
    // CR LF is added here.
    void Enqueue(const std::string& line, std::optional<Pause> pause = std::nullopt);

    // Writes to the non-blocking fd what the line rate allows at `now`.
    // Returns false only for a write error other than a full buffer.
    bool Flush(int fd, SteadyClock::time_point now);

    bool HasPending() const { return !m_queue.empty(); }
    // True after the fd refused bytes: wait until it is writable again.
    bool Blocked() const { return m_blocked; }
    // When pacing lets the next bytes go; nothing when nothing is queued.
    std::optional<SteadyClock::time_point> NextWriteTime() const;

    // Drops everything queued (the cable was pulled).
    void Clear();

private:
    void DropOldestLines();
    void Erase(std::size_t start, std::size_t length);
    void StartDuePause(SteadyClock::time_point now);

    bool m_pacing;
    std::string m_queue;
    // The front of the queue is the rest of a line partly written already.
    bool m_midLine = false;
    bool m_blocked = false;
    bool m_resumingFromIdle = true;
    // When the bytes written so far will have left the line.
    SteadyClock::time_point m_lineFreeAt{};
    // Pauses still ahead, by their place in the queue, front first.
    std::deque<Pause> m_pauses;
    // Nothing goes out before this: a pause is under way.
    SteadyClock::time_point m_heldUntil{};
};

} // namespace devsim
