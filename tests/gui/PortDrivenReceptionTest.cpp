// The link on the Linux bridge inside the toolkit's event loop: it waits for the port
// instead of ticking, hands on every line in order, one per step, takes long
// lines in pieces and notices a hang-up at once.
#include "link/bridge/LinuxSerialBridge.h"
#include "link/Com.h"
#include "link/ResponseKeys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <pty.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/evtloop.h>

namespace
{
class LineRecorder : public wxEvtHandler
{
public:
    LineRecorder() { Bind(ComReceiveEvent, [this](ComEvent& e) { lines.push_back(e.GetString()); }); }
    std::vector<wxString> lines;
};

class PortDrivenReceptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char name[128] = {};
        ASSERT_EQ(::openpty(&m_master, &m_slave, name, nullptr, nullptr), 0);
        setenv("MARROWBY_PORTS", (std::string("Pellomarix=") + name).c_str(), 1);
        m_bridge = std::make_unique<LinuxSerialBridge>("/nonexistent-sysfs");
        SetActiveBridgeDriver(m_bridge.get());
    }

    void TearDown() override
    {
        SetActiveBridgeDriver(nullptr);
        unsetenv("MARROWBY_PORTS");
        if (m_master >= 0)
            ::close(m_master);
        ::close(m_slave);
    }

    void Send(const std::string& bytes)
    {
        ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Runs the loop until `done` holds or half a second has passed.
    template <typename Condition> bool RunUntil(Condition done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            m_loop.DispatchTimeout(5);
            wxTheApp->ProcessPendingEvents();
        }
        return done();
    }

    wxEventLoop m_loop;
    wxEventLoopActivator m_active{&m_loop};
    int m_master = -1, m_slave = -1;
    std::unique_ptr<LinuxSerialBridge> m_bridge;
};

TEST_F(PortDrivenReceptionTest, LinesArriveInOrderWithoutATick)
{
    LineRecorder owner;
    Com com(&owner, 1);
    ASSERT_TRUE(com.Open());
    EXPECT_TRUE(com.WatchesPort());

    // Three lines in one piece, then a line longer than one read of 255 bytes.
    Send("RI5\r\nRO3\r\nRD2024\r\n");
    const std::string journal = "RJ" + std::string(600, 'A');
    Send(journal + "\r\n");
    ASSERT_TRUE(RunUntil([&] { return owner.lines.size() == 4; })) << owner.lines.size();
    EXPECT_EQ(owner.lines[0], "5");
    EXPECT_EQ(owner.lines[1], "3");
    EXPECT_EQ(owner.lines[2], "2024");
    EXPECT_EQ(owner.lines[3], journal.substr(2));
}

TEST_F(PortDrivenReceptionTest, AHangUpIsNoticedAtOnceAndTheWatchEnds)
{
    LineRecorder owner;
    Com com(&owner, 1);
    ASSERT_TRUE(com.Open());
    ::close(m_master); // the device is unplugged
    m_master = -1;
    EXPECT_TRUE(RunUntil([&] { return !com.IsOpen(); }));
    EXPECT_FALSE(com.WatchesPort()) << "a hung-up port would wake the loop for ever";
}

TEST_F(PortDrivenReceptionTest, WithoutARunningLoopTheTickStandsIn)
{
    wxEventLoopActivator none(nullptr);
    LineRecorder owner;
    Com com(&owner, 1);
    ASSERT_TRUE(com.Open());
    EXPECT_FALSE(com.WatchesPort());
    Send("RI5\r\n");
    wxEventLoopActivator running(&m_loop);
    ASSERT_TRUE(RunUntil([&] { return owner.lines.size() == 1; }));
    EXPECT_TRUE(com.WatchesPort()) << "the first tick inside a loop hands over to the port";
}
} // namespace
