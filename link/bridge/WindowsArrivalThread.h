#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <windows.h>

// A thread of a Windows bridge's own that waits for a device's arrivals and
// calls `wake` for each, so that the link's thread need not ask on a timer.
// It makes no driver call the link makes; it only waits.
class WindowsArrivalThread
{
public:
    enum class Waited
    {
        Arrival, // bytes arrived: wake, then wait again
        Stopped, // the stop event was set
        Failed   // the device failed: wake once more (the link finds out), then end
    };
    // `wait` blocks until something happened; it must return Stopped soon
    // after `stop` (a manual-reset event) is set.
    WindowsArrivalThread(std::function<Waited(HANDLE stop)> wait, std::function<void()> wake);
    // Sets the stop event and joins: after it, `wake` is not called any more.
    ~WindowsArrivalThread();
    WindowsArrivalThread(const WindowsArrivalThread&) = delete;
    WindowsArrivalThread& operator=(const WindowsArrivalThread&) = delete;

    bool HasFailed() const { return m_failed; }

private:
    HANDLE m_stop;
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};
