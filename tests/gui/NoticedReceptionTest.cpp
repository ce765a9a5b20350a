// The link over a bridge that announces arriving bytes from a thread of its
// own, as the Windows bridges do: every line reaches the owner through the
// event queue alone, with no timer running (a 1 ms timer ticks every 15.6 ms
// on Windows), and the notice ends when the link does.
#include "link/Com.h"
#include "tests/support/FakeBridge.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <wx/app.h>

namespace
{
class LineRecorder : public wxEvtHandler
{
public:
    LineRecorder() { Bind(ComReceiveEvent, [this](ComEvent& e) { lines.push_back(e.GetString()); }); }
    std::vector<wxString> lines;
};

class NoticingBridge : public FakeBridge, public ArrivalNotice
{
public:
    bool CanNoticeArrivals(BridgeHandle) const override { return notices; }
    bool StartArrivalNotice(BridgeHandle, std::function<void()> wake) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wake = std::move(wake);
        ++started;
        return true;
    }
    void StopArrivalNotice(BridgeHandle) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wake = nullptr;
        ++stopped;
    }

    // The device sends; the driver's own thread says so, once.
    void Arrive(int device, const std::string& bytes)
    {
        Feed(device, bytes);
        std::thread([this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_wake)
                m_wake();
        }).join();
    }

    bool notices = true;
    int started = 0;
    int stopped = 0;

private:
    std::mutex m_mutex;
    std::function<void()> m_wake;
};

// Handles queued events only: no event loop runs, so no timer can fire.
void ProcessQueuedEvents()
{
    for (int round = 0; round < 50; ++round)
        wxTheApp->ProcessPendingEvents();
}

TEST(NoticedReception, EveryLineOfOneNoticeReachesTheOwnerWithoutATimer)
{
    NoticingBridge bridge;
    const int device = bridge.Add("Pellomarix");
    LineRecorder owner;
    Com com(&owner, 1);
    ASSERT_TRUE(com.Open());
    ASSERT_TRUE(com.WatchesPort());

    // A line longer than one read of 255 bytes, whose rest no further notice
    // announces, then three lines in the same piece.
    const std::string journal = "RJ" + std::string(600, 'A');
    bridge.Arrive(device, journal + "\r\nRI5\r\nRO3\r\nRD2024\r\n");
    ProcessQueuedEvents();

    ASSERT_EQ(owner.lines.size(), 4u);
    EXPECT_EQ(owner.lines[0], journal.substr(2));
    EXPECT_EQ(owner.lines[1], "5");
    EXPECT_EQ(owner.lines[2], "3");
    EXPECT_EQ(owner.lines[3], "2024");
}

TEST(NoticedReception, TheNoticeEndsWithTheLink)
{
    NoticingBridge bridge;
    const int device = bridge.Add("Pellomarix");
    LineRecorder owner;
    Com com(&owner, 1);
    ASSERT_TRUE(com.Open());

    bridge.Unplug(device);
    bridge.Arrive(device, "");
    ProcessQueuedEvents();
    EXPECT_FALSE(com.IsOpen());
    EXPECT_FALSE(com.WatchesPort());
    EXPECT_EQ(bridge.started, bridge.stopped) << "a notice left on would wake a lost link";

    bridge.Plug(device);
    ASSERT_TRUE(com.Open());
    EXPECT_TRUE(com.WatchesPort());
    com.Close();
    EXPECT_EQ(bridge.started, 2);
    EXPECT_EQ(bridge.stopped, 2);
}

TEST(NoticedReception, ABridgeThatCannotNoticeLeavesTheLinkToItsTick)
{
    NoticingBridge bridge;
    bridge.notices = false;
    bridge.Add("Pellomarix");
    Com com;
    ASSERT_TRUE(com.Open());
    EXPECT_FALSE(com.WatchesPort());
    EXPECT_EQ(bridge.started, 0);
}
} // namespace
