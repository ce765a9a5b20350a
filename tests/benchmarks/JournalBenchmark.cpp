// How long the window takes from the last byte of a long journal answer to the
// complete, sorted list drawn on the Journal page, and then from a change of a
// type switch or of the search text to the list drawn with the rows it shows:
//   marrowby-journal-benchmark [ENTRIES] [ROUNDS]
// The device is the in-memory bridge, so the time is the tool's own: the
// receive tick that finds the line end, decoding, sorting and drawing.
#include "tests/support/FakeBridge.h"
#include "tests/support/FrameAccess.h"
#include "tests/support/TechnicianActions.h"
#include "ui/journal/Journal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/init.h>

namespace
{
class BenchmarkApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// This process's processor time: on a busy machine the time on the clock
// also counts the turns of other programs (and the X server's drawing).
double CpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Newest first, one entry every 37 minutes back from the end of 2025, with
// every known kind of code.
std::string JournalLine(int entries)
{
    static const unsigned codes[] = {0x0001, 0x0006, 0x0003, 0x000A, 0x8001, 0x8004, 0x0007, 0x800A};
    std::string line = "RJ";
    wxDateTime when(31, wxDateTime::Dec, 2025, 23, 0, 0);
    for (int i = 0; i < entries; ++i)
    {
        const unsigned long stamp = static_cast<unsigned long>(when.GetYear() - 2000) << 26 |
                                    static_cast<unsigned long>(when.GetMonth() + 1) << 22 |
                                    static_cast<unsigned long>(when.GetDay()) << 17 |
                                    static_cast<unsigned long>(when.GetHour()) << 12 |
                                    static_cast<unsigned long>(when.GetMinute()) << 6;
        line += wxString::Format("%s00%08lX%04X", i ? " " : "", stamp, codes[i % 8]).ToStdString();
        when -= wxTimeSpan::Minutes(37);
    }
    return line + "\r";
}
} // namespace

int main(int argc, char** argv)
{
    const int entries = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 20;
    wxApp::SetInstance(new BenchmarkApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);

    FakeBridge bridge;
    bridge.Add("Pellomarix");
    auto* frame = new frmOptions(nullptr, ID_FRAME, "Marrowby v. 1.7", false, "en");
    auto v = frmOptionsTestAccess::Of(*frame);
    v.m_comTimer->Stop();
    frame->Show();
    frame->SetSize(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    v.m_notebook->SetSelection(PageJournal);

    wxTimer tickSource;
    wxTimerEvent tick(tickSource);
    auto receiveTicks = [&](auto done) {
        while (!done())
        {
            v.m_com->OnTimerTimeout(tick);
            wxTheApp->ProcessPendingEvents();
        }
    };
    receiveTicks([&] { return !bridge.BytesWaiting(); });
    bridge.Feed(0, "ID Pellomarix v. 2.3\r\n");
    receiveTicks([&] { return !bridge.BytesWaiting(); });

    const std::string line = JournalLine(entries);
    std::vector<double> times, handled;
    for (int round = 0; round < rounds; ++round)
    {
        v.journal.m_journal->Clear();
        wxTheApp->Yield(true);
        bridge.Feed(0, line); // everything but the last byte
        receiveTicks([&] { return !bridge.BytesWaiting(); });

        const auto start = std::chrono::steady_clock::now();
        bridge.Feed(0, "\n");
        receiveTicks([&] { return v.journal.m_journal->Count() > 0; });
        handled.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        v.journal.m_dvJournal->Refresh();
        v.journal.m_dvJournal->Update();
        wxTheApp->Yield(true);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (v.journal.m_journal->Count() != static_cast<size_t>(entries))
        {
            std::fprintf(stderr, "only %zu of %d entries listed\n", v.journal.m_journal->Count(), entries);
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(handled.begin(), handled.end());
    std::printf("%d entries, %d rounds: last byte to list drawn, median %.1f ms, slowest %.1f ms"
                " (of which decoded and sorted: median %.1f ms)\n",
                entries, rounds, times[times.size() / 2], times.back(), handled[handled.size() / 2]);

    // The technician's changes, each timed from the control's event to the
    // list drawn: the switches off and on again, and a search typed letter by
    // letter, then emptied.
    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"information off", [&] { Click(v.journal.m_chkJournalInfo); }},
        {"errors off", [&] { Click(v.journal.m_chkJournalErrors); }},
        {"information on", [&] { Click(v.journal.m_chkJournalInfo); }},
        {"errors on", [&] { Click(v.journal.m_chkJournalErrors); }},
        {"search \"v\"", [&] { Type(v.journal.m_txtJournalSearch, "v"); }},
        {"search \"vo\"", [&] { Type(v.journal.m_txtJournalSearch, "vo"); }},
        {"search \"vol\"", [&] { Type(v.journal.m_txtJournalSearch, "vol"); }},
        {"search emptied", [&] { Type(v.journal.m_txtJournalSearch, ""); }},
    };
    std::vector<double> changeTimes, changeCpu;
    double slowest = 0;
    const char* slowestChange = "";
    for (int round = 0; round < rounds; ++round)
        for (const Change& change : changes)
        {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = CpuMs();
            change.make();
            v.journal.m_dvJournal->Refresh();
            v.journal.m_dvJournal->Update();
            wxTheApp->Yield(true);
            const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            changeTimes.push_back(took);
            changeCpu.push_back(CpuMs() - cpuStart);
            if (took > slowest)
            {
                slowest = took;
                slowestChange = change.what;
            }
        }
    if (v.journal.m_journal->GetCount() != static_cast<unsigned>(entries))
    {
        std::fprintf(stderr, "after the changes %u of %d entries shown\n", v.journal.m_journal->GetCount(), entries);
        return 1;
    }
    std::sort(changeTimes.begin(), changeTimes.end());
    std::sort(changeCpu.begin(), changeCpu.end());
    std::printf("%d entries, %zu changes of filter or search: change to list drawn, median %.1f ms,"
                " 95th percentile %.1f ms, slowest %.1f ms (%s); goal under 30 ms"
                " (this process's processor time: median %.1f ms, slowest %.1f ms)\n",
                entries, changeTimes.size(), changeTimes[changeTimes.size() / 2],
                changeTimes[changeTimes.size() * 95 / 100], slowest, slowestChange,
                changeCpu[changeCpu.size() / 2], changeCpu.back());

    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
