// The window's own CPU use while connected to a device, quiet or reporting:
//   marrowby-load-probe [--tick] journal|settings SECONDS
// It opens the real window on the device named in MARROWBY_PORTS, runs the
// toolkit's event loop, shows the Journal page (the device stays quiet) or
// the Settings page (the device reports several lines a second) and measures
// the process's CPU time over SECONDS. --tick hides the port's descriptor, so
// the link ticks every millisecond as it did before it could watch the port.
// First it says how long the window took to be built and shown.
#include "tests/support/FrameAccess.h"
#include "tests/support/TickingBridge.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#ifdef _WIN32
#include "tests/windows/WindowsClocks.h"
#else
#include <sys/resource.h>
#endif
#include <wx/app.h>
#include <wx/init.h>

namespace
{
class ProbeApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

#ifdef _WIN32
double CpuSeconds()
{
    return ProcessCpuSeconds();
}
#else
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
#endif
} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const bool tick = argc > 1 && std::strcmp(argv[1], "--tick") == 0;
    first += tick ? 1 : 0;
    if (argc != first + 2)
    {
        std::fprintf(stderr, "usage: marrowby-load-probe [--tick] journal|settings SECONDS\n");
        return 2;
    }
    const std::string page = argv[first];
    const int seconds = std::atoi(argv[first + 1]);
    TickingBridge ticking;
    if (tick)
        SetActiveBridgeDriver(&ticking);

    wxApp::SetInstance(new ProbeApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);

    // Start-up: the window built and shown, as the application object does it.
    const auto buildFrom = std::chrono::steady_clock::now();
    auto* frame = new frmOptions(nullptr, ID_FRAME, "Marrowby v. 1.7", false, "en");
    auto v = frmOptionsTestAccess::Of(*frame);
    frame->Show();
    const std::chrono::duration<double, std::milli> built = std::chrono::steady_clock::now() - buildFrom;
    std::printf("window built and shown in %.1f ms\n", built.count());

    using Clock = std::chrono::steady_clock;
    Clock::time_point measureFrom{};
    double measuredSeconds = 0;
    double cpuFrom = 0;
    double cpuUsed = -1;
    // Asks every half second until the device has identified, then wakes
    // only to start and to end the measurement: a timer of its own would
    // cost the window idle passes that it does not make by itself.
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const Clock::time_point now = Clock::now();
        if (measureFrom == Clock::time_point{})
        {
            if (!v.m_identified)
                return;
            v.m_notebook->SetSelection(page == "journal" ? PageJournal : PageSettings);
            // Settle into the page's steady state before measuring.
            measureFrom = now + std::chrono::seconds(3);
            cpuFrom = -1;
            watch.StartOnce(3000);
        }
        else if (cpuFrom < 0)
        {
            measureFrom = now;
            cpuFrom = CpuSeconds();
            watch.StartOnce(seconds * 1000);
        }
        else
        {
            cpuUsed = CpuSeconds() - cpuFrom;
            measuredSeconds = std::chrono::duration<double>(now - measureFrom).count();
            wxTheApp->ExitMainLoop();
        }
    });
    watch.Start(500);
    wxTheApp->OnRun();

    int result = 1;
    if (cpuUsed >= 0)
    {
        std::printf("%s, %s page: %.2f %% of one core over %d s (link watches the port: %s)\n",
                    tick ? "1 ms tick" : "port-driven", page.c_str(), 100 * cpuUsed / measuredSeconds,
                    seconds, v.m_com->WatchesPort() ? "yes" : "no");
        result = 0;
    }
    watch.Stop();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    SetActiveBridgeDriver(nullptr);
    return result;
}
