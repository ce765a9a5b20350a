// How close a firmware update comes to the line's limit:
//   marrowby-firmware-benchmark IMAGE
// The window, in service mode, finds the device through MARROWBY_PORTS (the
// simulator at its real line rate), sends IMAGE and stops at the device's
// answer to the closing request. Only the real event loop runs: the receive
// tick, the packet time-out and the handlers, as in the tool.
#include "tests/support/FrameAccess.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TechnicianActions.h"

#include <chrono>
#include <cstdio>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

namespace
{
class BenchmarkApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// 41 bytes of packet out, "FWaaaaok" and CR LF back, ten bits a byte.
constexpr double kBaud = 38400;
constexpr double kPacketRoundTripBytes = 41 + 10;
constexpr double kClosingRoundTripBytes = 3 + 4;
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: marrowby-firmware-benchmark IMAGE\n");
        return 2;
    }
    const wxString image = argv[1];
    wxApp::SetInstance(new BenchmarkApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);

    DialogRecorder dialogs; // answers the header's message box
    auto* frame = new frmOptions(nullptr, ID_FRAME, "Marrowby v. 1.7", true, "en");
    auto v = frmOptionsTestAccess::Of(*frame);
    frame->Show();

    using Clock = std::chrono::steady_clock;
    Clock::time_point started, finished;
    const Clock::time_point deadline = Clock::now() + std::chrono::minutes(5);
    bool timedOut = false;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (Clock::now() > deadline)
        {
            timedOut = true;
            wxTheApp->ExitMainLoop();
        }
        else if (started == Clock::time_point{} && v.m_identified)
        {
            v.m_notebook->SetSelection(PageService);
            v.firmware.m_fpFirmware->SetPath(image);
            started = Clock::now();
            Click(v.firmware.m_btnFWStart);
        }
        else if (v.firmware.m_fwTransfer.GetState() == FirmwareTransfer::State::Finished)
        {
            finished = Clock::now(); // within 5 ms of the closing answer
            wxTheApp->ExitMainLoop();
        }
    });
    watch.Start(5);
    wxTheApp->OnRun();

    int result = 0;
    if (timedOut || v.firmware.m_fwTransfer.GetState() != FirmwareTransfer::State::Finished)
    {
        std::fprintf(stderr, "the update did not finish\n");
        result = 1;
    }
    else
    {
        const std::uint64_t size = v.firmware.m_fwTransfer.FileSize();
        const std::uint64_t packets = (size + 15) / 16;
        const double limit =
            (packets * kPacketRoundTripBytes + kClosingRoundTripBytes) * 10 / kBaud;
        const double measured = std::chrono::duration<double>(finished - started).count();
        std::printf("%llu bytes in %llu packets, %u repeats: %.2f s; wire limit %.2f s "
                    "(%.2f ms a packet); ratio %.3f\n",
                    static_cast<unsigned long long>(size), static_cast<unsigned long long>(packets),
                    v.firmware.m_fwTransfer.Repeats(), measured, limit, limit * 1000 / packets,
                    measured / limit);
    }
    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
