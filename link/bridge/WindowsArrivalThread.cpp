/*
 * Runs a blocking wait on its own thread and calls wake after an arrival or a failure, but not
 * after a stop.
 */
#include "link/bridge/WindowsArrivalThread.h"

#include <utility>

WindowsArrivalThread::WindowsArrivalThread(std::function<Waited(HANDLE stop)> wait,
                                           std::function<void()> wake)
    : m_stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    m_thread = std::thread([this, wait = std::move(wait), wake = std::move(wake)] {
        for (;;)
        {
            const Waited waited = wait(m_stop);
            if (waited == Waited::Stopped)
                return;
            // Set before the wake, so that whoever it wakes already finds HasFailed() true.
            if (waited == Waited::Failed)
                m_failed = true;
            wake();
            if (waited == Waited::Failed)
                return;
        }
    });
}

WindowsArrivalThread::~WindowsArrivalThread()
{
    ::SetEvent(m_stop);
    m_thread.join();
    ::CloseHandle(m_stop);
}
