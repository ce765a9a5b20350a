#pragma once

#include "link/bridge/BridgeDriver.h"

#include <atomic>
#include <functional>
#include <memory>
#include <wx/event.h>
#include <wx/timer.h>

// How the link learns, without asking on a tick, that the open device has
// bytes for it or has failed. Two ways, whichever the bridge offers: a
// descriptor that the toolkit's event loop watches (PortReadiness, Linux), or
// the bridge's own notice from a thread of its own (ArrivalNotice, Windows),
// which wakes the user-interface thread through the event queue. Either way
// `onReady` runs on the user-interface thread, where the link makes its
// driver calls.
class PortWatch : public wxEvtHandler
{
public:
    // Looks up once what the driver offers (not on every tick).
    PortWatch(BridgeDriver& driver, std::function<void()> onReady);
    ~PortWatch() override;

    // Whether Start can succeed now: the bridge offers a way for this handle
    // and, for a descriptor, an event loop runs to watch it.
    bool CanWatch(BridgeHandle handle) const;
    bool Start(BridgeHandle handle);
    // Also when the link is lost: a hung-up descriptor stays "ready" for ever,
    // and a watch left on it would wake the program without pause.
    void Stop();
    bool IsWatching() const { return m_watched != nullptr; }
    // Runs onReady again soon, for complete lines already read, which the
    // port will not announce again.
    void ReadyAgainSoon();
    // The driver holds bytes that the last step did not read. A descriptor
    // stays readable and says so itself; a notice came once, for their
    // arrival, so it is given again.
    void BytesLeftWaiting();

private:
    class DescriptorWatch;
    void WakeFromAnyThread();
    void OnWake();
    void OnDrainTimer(wxTimerEvent& event);

    const PortReadiness* const m_readiness;
    ArrivalNotice* const m_notice;
    std::function<void()> m_onReady;
    BridgeHandle m_watched = nullptr;
    std::unique_ptr<DescriptorWatch> m_descriptorWatch; // lives as long as this
    bool m_noticing = false; // while the bridge's notice is on
    std::atomic<bool> m_wakePending{false};
    wxTimer m_drainTimer;
};
