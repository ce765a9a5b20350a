// How long a line takes from the device's write to its handler in the tool:
//   marrowby-latency-benchmark [--tick] [SAMPLES]
// The device is this program on the master side of a pseudo-terminal; the
// link opens the slave through MARROWBY_PORTS and runs in the toolkit's real
// event loop. --tick hides the port's descriptor, so the link ticks every
// millisecond as it did before it could watch the port.
#include "link/Com.h"
#include "tests/support/TickingBridge.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pty.h>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/timer.h>

namespace
{
class BenchmarkApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

using Clock = std::chrono::steady_clock;
} // namespace

int main(int argc, char** argv)
{
    bool tick = false;
    int samples = 500;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--tick") == 0)
            tick = true;
        else
            samples = std::atoi(argv[i]);
    }
    int master = -1, slave = -1;
    char name[128] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return 2;
    setenv("MARROWBY_PORTS", (std::string("Pellomarix=") + name).c_str(), 1);
    TickingBridge ticking;
    if (tick)
        SetActiveBridgeDriver(&ticking);

    wxApp::SetInstance(new BenchmarkApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
        return 2;

    wxEvtHandler owner;
    Com com(&owner, 1);
    // The device is a thread of its own, so that its writes fall at any phase
    // of the tool's timers rather than in step with them.
    std::atomic<bool> waiting{false};
    std::atomic<bool> done{false};
    std::atomic<Clock::time_point> written{};
    std::vector<double> latencies;
    owner.Bind(ComReceiveEvent, [&](ComEvent&) {
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - written.load()).count());
        if (static_cast<int>(latencies.size()) >= samples)
            wxTheApp->ExitMainLoop();
        waiting = false;
    });
    std::thread device([&] {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> pause(2000, 9000);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        while (!done)
        {
            if (waiting)
            {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
            written.store(Clock::now());
            waiting = true;
            if (::write(master, "RI5\r\n", 5) != 5)
                break;
        }
    });
    wxTimer opener; // the window's supervision would do this
    opener.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!com.IsOpen())
            com.Open();
    });
    opener.Start(50);
    wxTheApp->OnRun();
    done = true;
    device.join();
    opener.Stop();

    int result = 1;
    if (static_cast<int>(latencies.size()) >= samples)
    {
        std::sort(latencies.begin(), latencies.end());
        std::printf("%s: %d lines, device write to handler: median %.3f ms, 95th percentile %.3f ms,"
                    " slowest %.3f ms (link watches the port: %s)\n",
                    tick ? "1 ms tick" : "port-driven", samples, latencies[latencies.size() / 2],
                    latencies[latencies.size() * 95 / 100], latencies.back(),
                    com.WatchesPort() ? "yes" : "no");
        result = 0;
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    SetActiveBridgeDriver(nullptr);
    return result;
}
