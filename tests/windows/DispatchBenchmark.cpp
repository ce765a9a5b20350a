// How long a line takes under Wine from the device's write to its handler,
// through the tool's own link, and what a quiet device costs:
//   marrowby-dispatch-benchmark SECONDS_QUIET
// The device (setup/benchmark-windows.sh), asked once, writes lines
// "RI<ns>\r\n" stamped with the monotonic clock that Wine's performance
// counter also reads. The link is the tool's: `Com` over the platform's
// bridge (the COM port of MARROWBY_PORTS) in the toolkit's event loop, woken
// by the bridge's arrival notice. Then the device falls quiet and the
// process's CPU time is measured.
#include "link/Com.h"
#include "link/ComEvents.h"
#include "tests/windows/WindowsClocks.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
} // namespace

int main(int argc, char** argv)
{
    const int quietSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
    wxApp::SetInstance(new BenchmarkApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
        return 2;

    wxEvtHandler owner;
    Com com(&owner, 1);
    std::vector<double> latencies;
    double lastLine = NowNs();
    // The link hands on the line without its key: the stamp alone.
    owner.Bind(ComReceiveEvent, [&](ComEvent& event) {
        const double now = NowNs();
        double stamp = 0;
        if (event.GetString().ToCDouble(&stamp) && stamp > 0)
            latencies.push_back((now - stamp) / 1e6);
        lastLine = now;
    });

    // Opens the device and asks once; waits for the lines to stop for a
    // second, then measures the quiet.
    double quietFrom = -1, cpuFrom = 0;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!com.IsOpen())
        {
            if (com.Open())
                com.RequestIDN();
        }
        else if (quietFrom < 0 && !latencies.empty() && NowNs() - lastLine > 1e9)
        {
            quietFrom = NowNs();
            cpuFrom = ProcessCpuSeconds();
        }
        else if (quietFrom >= 0 && NowNs() - quietFrom > quietSeconds * 1e9)
            wxTheApp->ExitMainLoop();
    });
    watch.Start(100);
    wxTheApp->OnRun();
    watch.Stop();
    const double quietCpu = ProcessCpuSeconds() - cpuFrom;
    const double quietWall = (NowNs() - quietFrom) / 1e9;
    const bool watched = com.WatchesPort();
    com.Close();
    wxTheApp->OnExit();
    wxEntryCleanup();

    if (latencies.size() < 10 || quietFrom < 0)
    {
        std::fprintf(stderr, "too few lines (%zu)\n", latencies.size());
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("The link under Wine: %zu lines, device write to handler: median %.3f ms, "
                "95th percentile %.3f ms, slowest %.3f ms (link woken by the bridge: %s)\n",
                latencies.size(), latencies[latencies.size() / 2], latencies[latencies.size() * 95 / 100],
                latencies.back(), watched ? "yes" : "no");
    std::printf("Quiet device: %.2f %% of one core over %.0f s\n", 100 * quietCpu / quietWall, quietWall);
    return 0;
}
