// Opens the window on a device (the simulator, through MARROWBY_PORTS) and
// photographs every page, and for the building model every operating mode,
// then the language choice, with ImageMagick's import:
//   marrowby-screenshots MODEL OUTDIR
// It starts as the tool does, in the language chosen in the settings
// ($XDG_CONFIG_HOME/Marrowby.conf).
#include "app/StartUp.h"
#include "journal/Journal.h"
#include "tests/support/FrameAccess.h"
#include "tests/support/TechnicianActions.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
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

#ifdef __WXMSW__
// Windows has no import: the screen is copied into a BMP beside the PNG's
// name (the one format the toolkit writes without an image library), which
// setup/windows.sh turns into the PNG.
bool SaveScreen(const wxString& path)
{
    wxScreenDC screen;
    const wxSize size = screen.GetSize();
    wxBitmap shot(size);
    wxMemoryDC copy(shot);
    const bool copied = copy.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    copy.SelectObject(wxNullBitmap);
    wxFileName bmp(path);
    bmp.SetExt("bmp");
    return copied && shot.SaveFile(bmp.GetFullPath(), wxBITMAP_TYPE_BMP);
}
#else
bool SaveScreen(const wxString& path)
{
    const wxString command = "import -window root '" + path + "'";
    return std::system(command.utf8_str()) == 0;
}
#endif

bool Photograph(const wxString& path)
{
    Settle(300);
    const bool ok = SaveScreen(path);
    printf("%s %s\n", ok ? "wrote" : "FAILED", static_cast<const char*>(path.utf8_str()));
    fflush(stdout);
    return ok;
}

// Photographs the next dialog while it is open, then cancels it.
class DialogPhotographer : public wxModalDialogHook
{
public:
    explicit DialogPhotographer(const wxString& path) : m_path(path) { Register(); }
    ~DialogPhotographer() override { Unregister(); }
    bool photographed = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        wxTheApp->CallAfter([this, dialog] {
            photographed = Photograph(m_path);
            dialog->EndModal(wxID_CANCEL);
        });
        return wxID_NONE; // shown as usual
    }
    void Exit(wxDialog*) override {}

private:
    wxString m_path;
};

// Answers the firmware header's message box at once, as the technician's OK.
class HeaderConfirmer : public wxModalDialogHook
{
public:
    HeaderConfirmer() { Register(); }
    ~HeaderConfirmer() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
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
    Click(v.m_btnSeqSave);
    Settle(1500);
    ok = Photograph(outdir + "/" + model + "-editing-saved-stalled.png") && ok;
    Click(v.m_btnThresholdCancel);
    Type(v.m_txtSeqPause2, "77");
    Click(v.m_btnSeqCancel);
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
    Click(v.m_btnClearJournal);
    Settle(1000);
    ok = Photograph(outdir + "/" + model + "-service-journal-cleared.png") && ok;
    // A firmware update: the transfer under way and done.
    const wxString image = wxFileName::CreateTempFileName("marrowby-screenshot-image");
    {
        std::ofstream file(image.ToStdString(), std::ios::binary);
        for (int i = 0; i < 3000; ++i)
            file.put(static_cast<char>(i * 13 + 5));
    }
    v.m_fpFirmware->SetPath(image);
    {
        HeaderConfirmer confirmer; // GTK's message box runs its own loop
        Click(v.m_btnFWStart);
    }
    Settle(1500);
    ok = Photograph(outdir + "/" + model + "-service-firmware-running.png") && ok;
    ok = WaitFor([&] { return v.m_fwTransfer.GetState() == FirmwareTransfer::State::Finished; },
                 15000) && ok;
    ok = Photograph(outdir + "/" + model + "-service-firmware-done.png") && ok;
    wxRemoveFile(image);
    ok = WaitFor([&] { return v.m_identified; }, 5000) && ok; // back after its restart
    {
        DialogPhotographer photographer(outdir + "/" + model + "-language.png");
        Click(static_cast<wxButton*>(frame->FindWindow(ID_SELECT_LANG)));
        ok = photographer.photographed && ok;
    }

    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return ok ? 0 : 1;
}
