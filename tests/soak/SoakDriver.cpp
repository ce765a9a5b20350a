// The window left running for a long time against a device, as a technician
// leaves it: the Settings page with the device reporting, and now and then the
// Journal page and its "reload", waiting for the whole journal:
//   marrowby-soak [SECONDS_BETWEEN_JOURNAL_READS]
// The device comes through MARROWBY_PORTS (setup/soak.sh plays it with the
// simulator and pulls its cable now and then). Only the real event loop runs:
// the link, the supervision timer, the handlers and the drawing, as in the
// tool. It prints a line per journal read and runs until SIGTERM or SIGINT,
// then closes the window as the tool does.
#include "tests/support/FrameAccess.h"
#include "tests/support/TechnicianActions.h"
#include "ui/journal/Journal.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <wx/app.h>
#include <wx/init.h>

namespace
{
class SoakApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

std::atomic<bool> g_stop{false};

void RequestStop(int)
{
    g_stop = true;
}

// A journal that has not come within this long is given up: the cable was
// pulled while it was on its way.
constexpr std::chrono::seconds kJournalPatience{60};
} // namespace

int main(int argc, char** argv)
{
    const int period = argc > 1 ? std::atoi(argv[1]) : 60;
    if (period <= 0)
    {
        std::fprintf(stderr, "usage: marrowby-soak [SECONDS_BETWEEN_JOURNAL_READS]\n");
        return 2;
    }
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    wxApp::SetInstance(new SoakApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
        return 2;

    auto* frame = new frmOptions(nullptr, ID_FRAME, "Marrowby v. 1.7", false, "en");
    auto v = frmOptionsTestAccess::Of(*frame);
    frame->Show();
    auto* reload = static_cast<wxButton*>(frame->FindWindow(ID_JOURNAL_RELOAD));

    using Clock = std::chrono::steady_clock;
    Clock::time_point nextRead = Clock::now() + std::chrono::seconds(period);
    Clock::time_point readStarted{};
    bool reading = false;
    int reads = 0, abandoned = 0;

    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const auto now = Clock::now();
        if (g_stop)
        {
            wxTheApp->ExitMainLoop();
            return;
        }
        if (reading)
        {
            const bool arrived = v.journal.m_journal->Count() > 0;
            if (!arrived && now - readStarted < kJournalPatience)
                return;
            const double seconds = std::chrono::duration<double>(now - readStarted).count();
            if (arrived)
                std::printf("journal read %d: %zu entries in %.1f s\n", ++reads, v.journal.m_journal->Count(), seconds);
            else
                std::printf("journal read abandoned after %.0f s (%d so far)\n", seconds, ++abandoned);
            std::fflush(stdout);
            v.m_notebook->SetSelection(PageSettings); // the reports come back
            reading = false;
            nextRead = now + std::chrono::seconds(period);
        }
        else if (now >= nextRead && v.m_identified)
        {
            v.m_notebook->SetSelection(PageJournal);
            Click(reload);
            readStarted = now;
            // A reload the link could not send leaves the old list: try later.
            reading = v.journal.m_journal->Count() == 0;
            if (!reading)
            {
                v.m_notebook->SetSelection(PageSettings);
                nextRead = now + std::chrono::seconds(5);
            }
        }
    });
    watch.Start(100);
    wxTheApp->OnRun();

    std::printf("%d journal reads, %d abandoned\n", reads, abandoned);
    frame->Close(true);
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
