// Opens the window on a device (the simulator, through MARROWBY_PORTS) and
// photographs every page, and for the building model every operating mode,
// then the language choice, with ImageMagick's import:
//   marrowby-screenshots MODEL OUTDIR
// It starts as the tool does, in the language chosen in the settings
// ($XDG_CONFIG_HOME/Marrowby.conf).
#include "app/StartUp.h"
#include "journal/Journal.h"
#include "tests/support/DialogClosing.h"
#include "tests/support/FrameAccess.h"
#include "tests/support/TechnicianActions.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/translation.h>

namespace
{
bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
    {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

void Settle(int milliseconds)
{
    WaitFor([] { return false; }, milliseconds);
}

bool Photograph(const wxString& path)
{
    Settle(300);
    const wxString command = "import -window root '" + path + "'";
    const bool ok = std::system(command.utf8_str()) == 0;
    printf("%s %s\n", ok ? "wrote" : "FAILED", static_cast<const char*>(path.utf8_str()));
    return ok;
}

// Meets the next dialogs in turn as the script says: a step without a
// photograph answers its dialog at once, unseen; one with a photograph lets
// the dialog appear, photographs the screen and then answers it.
class DialogScript : public wxModalDialogHook
{
public:
    struct Step
    {
        wxString photograph;
        int answer;
    };
    explicit DialogScript(std::vector<Step> steps) : m_steps(std::move(steps)) { Register(); }
    ~DialogScript() override { Unregister(); }
    bool photographed = true; // every photograph taken, and no dialog left over
    bool Done() const { return m_steps.empty(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (m_steps.empty())
        {
            photographed = false;
            return wxID_CANCEL;
        }
        const Step step = m_steps.front();
        m_steps.erase(m_steps.begin());
        if (step.photograph.empty())
            return step.answer;
        wxTheApp->CallAfter([this, dialog, step] {
            photographed = Photograph(step.photograph) && photographed;
            CloseShownDialog(dialog, step.answer);
        });
        return wxID_NONE; // shown as usual
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<Step> m_steps;
};

class ScreenshotApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: marrowby-screenshots MODEL OUTDIR\n");
        return 2;
    }
    const wxString model = argv[1], outdir = argv[2];
    wxApp::SetInstance(new ScreenshotApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    // This program does not sit beside the catalogue as the tool does.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(MARROWBY_BUILD_LOCALE_DIR);
    if (!PrepareStart(*wxTheApp))
    {
        fprintf(stderr, "the chosen language's catalogue was not found\n");
        return 2;
    }

    auto* frame = new frmOptions(nullptr, ID_FRAME, "Marrowby v. 1.7", true, "en");
    frame->Show();
    // Without a window manager the frame cannot be maximised: give it the screen.
    frame->SetSize(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    auto v = frmOptionsTestAccess::Of(*frame);
    bool ok = WaitFor([&] { return !v.m_txtDeviceId->IsEmpty(); }, 8000) &&
              WaitFor([&] { return !v.m_txtDate->IsEmpty(); }, 8000);
    Settle(2500); // one whole round of reports

    ok = Photograph(outdir + "/" + model + "-settings.png") && ok;

    // Editing: the delays being typed; then the threshold saved and a sequence
    // save stalled at its fourth value (the simulator withholds S3).
    Type(v.m_txtDelayArmedTrigger, "1500");
    Type(v.m_txtDelayTriggerFog, "25");
    ok = Photograph(outdir + "/" + model + "-editing-typing.png") && ok;
    Click(v.m_btnDelayCancel);
    Type(v.m_txtThreshold, "42");
    Click(v.m_btnThresholdSave);
    Type(v.m_txtSeqPause2, "77");
    Type(v.m_txtSeqFog4, "12x"); // not taken: marked, and the note says what the device keeps
    Click(v.m_btnSeqSave);
    Type(v.m_txtDelayArmedTrigger, "99999"); // read back at once: only the note stays
    Click(v.m_btnDelaySave);
    Settle(1500);
    ok = Photograph(outdir + "/" + model + "-editing-saved-stalled.png") && ok;
    Click(v.m_btnThresholdCancel);
    Type(v.m_txtSeqPause2, "77");
    Click(v.m_btnSeqCancel);
    Type(v.m_txtDelayArmedTrigger, "1");
    Click(v.m_btnDelayCancel);
    if (model == "Stornavelquin")
        for (int mode = 0; mode < 4; ++mode)
        {
            v.m_com->CommandSetMode(static_cast<char>(mode));
            ok = WaitFor([&] { return v.m_cmbMode->GetSelection() == mode; }, 5000) && ok;
            ok = Photograph(outdir + wxString::Format("/%s-settings-mode%d.png", model, mode)) && ok;
        }
    v.m_notebook->SetSelection(PageJournal);
    Click(static_cast<wxButton*>(frame->FindWindow(ID_JOURNAL_RELOAD)));
    ok = WaitFor([&] { return v.m_journal->Count() > 0; }, 15000) && ok;
    v.m_dvJournal->EnsureVisible(v.m_journal->GetItem(static_cast<unsigned>(v.m_journal->Count()) - 1));
    ok = Photograph(outdir + "/" + model + "-journal.png") && ok;
    v.m_notebook->SetSelection(PageService);
    Settle(1000);
    ok = Photograph(outdir + "/" + model + "-service.png") && ok;
    {
        DialogScript script({{outdir + "/" + model + "-service-clear-question.png", wxID_OK}});
        Click(v.m_btnClearJournal);
        ok = script.photographed && script.Done() && ok;
    }
    Settle(1000);
    ok = Photograph(outdir + "/" + model + "-service-journal-cleared.png") && ok;
    // A firmware update: the transfer under way and done.
    const wxString image = wxFileName::CreateTempFileName("marrowby-screenshot-image");
    {
        std::ofstream file(image.ToStdString(), std::ios::binary);
        constexpr int kSize = 3000;
        for (int i = 0; i < kSize; ++i) // the header's length first, little-endian
            file.put(static_cast<char>(i < 4 ? kSize >> (8 * i) & 0xff : i * 13 + 5));
    }
    // A text file first: its header claims a length far off its size.
    const wxString text = wxFileName::CreateTempFileName("marrowby-screenshot-text");
    std::ofstream(text.ToStdString()) << "Marrowby is the service and configuration tool.\n";
    v.m_fpFirmware->SetPath(text);
    {
        DialogScript script({{wxEmptyString, wxID_OK},
                             {outdir + "/" + model + "-service-firmware-length-warning.png", wxID_CANCEL}});
        Click(v.m_btnFWStart);
        ok = script.photographed && script.Done() && ok;
    }
    wxRemoveFile(text);
    v.m_fpFirmware->SetPath(image);
    {
        DialogScript script({{wxEmptyString, wxID_OK}}); // the header
        Click(v.m_btnFWStart);
    }
    Settle(1500);
    ok = Photograph(outdir + "/" + model + "-service-firmware-running.png") && ok;
    ok = WaitFor([&] { return v.m_fwTransfer.GetState() == FirmwareTransfer::State::Finished; },
                 15000) && ok;
    wxRemoveFile(image);
    {
        // Back after its restart, which the window says.
        DialogScript script({{outdir + "/" + model + "-service-firmware-back.png", wxID_OK}});
        ok = Photograph(outdir + "/" + model + "-service-firmware-done.png") && ok;
        ok = WaitFor([&] { return script.Done(); }, 8000) && script.photographed && ok;
    }
    {
        DialogScript script({{outdir + "/" + model + "-language.png", wxID_CANCEL}});
        Click(static_cast<wxButton*>(frame->FindWindow(ID_SELECT_LANG)));
        ok = script.photographed && script.Done() && ok;
    }

    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return ok ? 0 : 1;
}
