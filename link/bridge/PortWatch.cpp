#include "link/bridge/PortWatch.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

namespace
{
// While complete lines wait on a watched descriptor, the next is handed on this soon.
constexpr int kDrainMs = 1;
} // namespace

#if wxUSE_EVENTLOOP_SOURCE
// The handler lives as long as the PortWatch: the loop may still call it in
// the dispatch that ended the watch.
class PortWatch::DescriptorWatch : public wxEventLoopSourceHandler
{
public:
    explicit DescriptorWatch(PortWatch& watch) : m_watch(watch) {}
    ~DescriptorWatch() override { Unwatch(); }

    static bool Possible(int descriptor) { return descriptor >= 0 && wxEventLoopBase::GetActive(); }

    // The watch belongs to the toolkit's main context, not to the loop that
    // adds it; before any loop runs (the window is built before the main
    // loop), the link's tick stands in and hands over at its first step in a loop.
    bool Watch(int descriptor)
    {
        Unwatch();
        if (Possible(descriptor))
            m_source = wxEventLoopBase::AddSourceForFD(descriptor, this,
                                                       wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION);
        return m_source != nullptr;
    }

    void Unwatch()
    {
        delete m_source;
        m_source = nullptr;
    }

    bool IsWatching() const { return m_source != nullptr; }

    // Readable or hung up: either way one receive step finds out which.
    void OnReadWaiting() override { m_watch.m_onReady(); }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override { m_watch.m_onReady(); }

private:
    PortWatch& m_watch;
    wxEventLoopSource* m_source = nullptr;
};
#else
// The toolkit watches no descriptors here (Windows): the bridge's notice is the only way.
class PortWatch::DescriptorWatch
{
public:
    explicit DescriptorWatch(PortWatch&) {}
    static bool Possible(int) { return false; }
    bool Watch(int) { return false; }
    void Unwatch() {}
    bool IsWatching() const { return false; }
};
#endif

PortWatch::PortWatch(BridgeDriver& driver, std::function<void()> onReady)
    : m_readiness(dynamic_cast<const PortReadiness*>(&driver)),
      m_notice(dynamic_cast<ArrivalNotice*>(&driver)), m_onReady(std::move(onReady)),
      m_descriptorWatch(std::make_unique<DescriptorWatch>(*this)), m_drainTimer(this)
{
    Bind(wxEVT_TIMER, &PortWatch::OnDrainTimer, this);
}

PortWatch::~PortWatch()
{
    Stop();
}

bool PortWatch::CanWatch(BridgeHandle handle) const
{
    if (m_readiness && DescriptorWatch::Possible(m_readiness->ReadinessDescriptor(handle)))
        return true;
    return m_notice && m_notice->CanNoticeArrivals(handle);
}

bool PortWatch::Start(BridgeHandle handle)
{
    Stop();
    if (m_readiness && m_descriptorWatch->Watch(m_readiness->ReadinessDescriptor(handle)))
    {
        m_watched = handle;
        return true;
    }
    if (m_notice && m_notice->CanNoticeArrivals(handle) &&
        m_notice->StartArrivalNotice(handle, [this] { WakeFromAnyThread(); }))
    {
        m_noticing = true;
        m_watched = handle;
        return true;
    }
    return false;
}

void PortWatch::Stop()
{
    if (m_noticing)
        m_notice->StopArrivalNotice(m_watched);
    m_noticing = false;
    m_descriptorWatch->Unwatch();
    m_drainTimer.Stop();
    m_watched = nullptr;
}

void PortWatch::ReadyAgainSoon()
{
    // A timer would wait for the next tick of a coarse system clock; the
    // event queue hands the next line on as soon as the window is idle.
    if (m_noticing)
        WakeFromAnyThread();
    else if (m_descriptorWatch->IsWatching())
        m_drainTimer.StartOnce(kDrainMs);
}

void PortWatch::BytesLeftWaiting()
{
    if (m_noticing)
        WakeFromAnyThread();
}

// One queued wake at a time: a burst of arrivals costs one receive step, and
// the flag is cleared before the step so that bytes arriving during it are
// announced again.
void PortWatch::WakeFromAnyThread()
{
    if (!m_wakePending.exchange(true))
        CallAfter(&PortWatch::OnWake);
}

void PortWatch::OnWake()
{
    m_wakePending = false;
    if (m_noticing)
        m_onReady();
}

void PortWatch::OnDrainTimer(wxTimerEvent&)
{
    if (m_descriptorWatch->IsWatching())
        m_onReady();
}
