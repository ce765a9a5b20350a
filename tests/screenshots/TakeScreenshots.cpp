// Opens the window on a device (the simulator, through MARROWBY_PORTS) and
// photographs every page, and for the building model every operating mode,
// then the language choice, with ImageMagick's import:
//   marrowby-screenshots MODEL OUTDIR
// It starts as the tool does, in the language chosen in the settings
// ($XDG_CONFIG_HOME/Marrowby.conf).
#include "app/StartUp.h"
#include "journal/JournalCsv.h"
#include "settings/SettingsFile.h"
#include "tests/support/DialogClosing.h"
#include "tests/support/FrameAccess.h"
#include "tests/support/TechnicianActions.h"
#include "tests/support/WineUnixShell.h"
#include "ui/journal/Journal.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <utility>
#include <vector>
#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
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
// Under Wine the toolkit's copy of the screen comes back blank, so the X
// server Wine draws on is photographed with import as on Linux. Wine cannot
// wait for a Linux program: the shell leaves a mark when the photograph is
// written, and the window keeps drawing meanwhile.
bool SaveScreen(const wxString& path, const wxString& crop)
{
    const std::string photo = UnixPath(path), done = photo + ".done";
    const std::string cropping = crop.empty() ? std::string() : "-crop " + crop.ToStdString() + " ";
    RunUnixShell("import -window root " + cropping + "'" + photo + "' && touch '" + done + "'");
    const bool written = WaitFor([&] { return wxFileExists(path + ".done"); }, 20000);
    wxRemoveFile(path + ".done");
    return written;
}
#else
bool SaveScreen(const wxString& path, const wxString& crop)
{
    const wxString command =
        "import -window root " + (crop.empty() ? wxString() : "-crop " + crop + " ") + "'" + path + "'";
    return std::system(command.utf8_str()) == 0;
}
#endif

// The whole screen, or the part `crop` names ("1024x768+0+0").
bool Photograph(const wxString& path, const wxString& crop = wxString())
{
    Settle(300);
    const bool ok = SaveScreen(path, crop);
    printf("%s %s\n", ok ? "wrote" : "FAILED", static_cast<const char*>(path.utf8_str()));
    fflush(stdout);
    return ok;
}

// The window at 1024 x 768, the size of a small laptop's screen.
bool PhotographSmall(const wxString& path)
{
    return Photograph(path, "1024x768+0+0");
}

// Answers the file dialog with a settings file, then photographs the
// comparison that follows and cancels it: nothing is loaded.
class ComparisonPhotographer : public wxModalDialogHook
{
public:
    ComparisonPhotographer(const wxString& file, const wxString& path) : m_file(file), m_path(path)
    {
        Register();
    }
    ~ComparisonPhotographer() override { Unregister(); }
    bool photographed = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
        {
            files->SetPath(m_file);
            for (int i = 0; i < 200 && files->GetPath() != m_file; ++i)
                Settle(5);
            return wxID_OK;
        }
        wxTheApp->CallAfter([this, dialog] {
            photographed = PhotographSmall(m_path);
            dialog->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    wxString m_file, m_path;
};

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

// Picks an entry of the language choice with OK, then photographs the note
// that follows it and closes the note.
class LanguageChooser : public wxModalDialogHook
{
public:
    LanguageChooser(int entry, const wxString& path) : m_entry(entry), m_path(path) { Register(); }
    ~LanguageChooser() override { Unregister(); }
    bool photographed = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* choice = dynamic_cast<wxSingleChoiceDialog*>(dialog))
        {
            choice->SetSelection(m_entry);
            return wxID_OK;
        }
        wxTheApp->CallAfter([this, dialog] {
            photographed = Photograph(m_path);
            CloseShownDialog(dialog, wxID_OK);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    int m_entry;
    wxString m_path;
};

// Answers the next file dialog with this path and OK, as the technician's choice.
class FileChooser : public wxModalDialogHook
{
public:
    explicit FileChooser(const wxString& path) : m_path(path) { Register(); }
    ~FileChooser() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (!files)
            return wxID_CANCEL;
        files->SetPath(m_path);
        WaitFor([&] { return files->GetPath() == m_path; }, 1000); // GTK takes the folder in later
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    wxString m_path;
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

#ifdef __WXMSW__
    // Windows' yield hands the system's messages (timers among them) only to
    // an active event loop.
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
#endif
    auto* frame = new frmOptions(nullptr, ID_FRAME, "Marrowby v. 1.7", true, "en");
    frame->Show();
    // Without a window manager the frame cannot be maximised: give it the screen.
    frame->SetSize(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    auto v = frmOptionsTestAccess::Of(*frame);
    // A Windows text field may give its hint as its value: wait for the model's name.
    bool ok = WaitFor([&] { return v.m_txtDeviceId->GetValue().StartsWith(model); }, 8000) &&
              WaitFor([&] { return !v.settings.m_txtDate->IsEmpty(); }, 8000);
    Settle(2500); // one whole round of reports

    ok = Photograph(outdir + "/" + model + "-settings.png") && ok;

    // Editing: the delays being typed; then the threshold saved and a sequence
    // save stalled at its fourth value (the simulator withholds S3).
    Type(v.settings.m_txtDelayArmedTrigger, "1500");
    Type(v.settings.m_txtDelayTriggerFog, "25");
    ok = Photograph(outdir + "/" + model + "-editing-typing.png") && ok;
    Click(v.settings.m_btnDelayCancel);
    Type(v.settings.m_txtThreshold, "42");
    Click(v.settings.m_btnThresholdSave);
    Type(v.settings.m_txtSeqPause2, "77");
    Type(v.settings.m_txtSeqFog4, "12x"); // not taken: marked, and the note says what the device keeps
    Click(v.settings.m_btnSeqSave);
    // The status line in each state: a save under way, not confirmed, confirmed.
    frame->SetSize(wxRect(0, 0, 1024, 768));
    ok = PhotographSmall(outdir + "/" + model + "-status-sending.png") && ok;
    frame->SetSize(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    Type(v.settings.m_txtDelayArmedTrigger, "99999"); // read back at once: only the note stays
    Click(v.settings.m_btnDelaySave);
    Settle(1200);
    ok = Photograph(outdir + "/" + model + "-editing-saved-stalled.png") && ok;
    frame->SetSize(wxRect(0, 0, 1024, 768));
    Settle(2500);
    ok = PhotographSmall(outdir + "/" + model + "-status-not-confirmed.png") && ok;
    Click(v.settings.m_btnThresholdCancel);
    Type(v.settings.m_txtSeqPause2, "77");
    Click(v.settings.m_btnSeqCancel);
    Type(v.settings.m_txtDelayArmedTrigger, "1");
    Click(v.settings.m_btnDelayCancel);
    Type(v.settings.m_txtDelayTriggerFog, "3");
    Click(v.settings.m_btnDelaySave);
    Settle(1000);
    ok = PhotographSmall(outdir + "/" + model + "-status-confirmed.png") && ok;
    // The settings file as written, for reading it as a technician does.
    wxFFile(outdir + "/" + model + "-settings.txt", "w")
        .Write(SettingsFileText(v.m_deviceSettings, wxDateTime::Now()));
    // The comparison before a file is loaded: a delay, an option of the
    // configuration word and (where there is one) the battery weekday differ.
    {
        const wxString file = wxFileName::CreateTempFileName("marrowby-screenshot-settings");
        DeviceSettings changed = v.m_deviceSettings;
        changed.values[SettingDelayArmedTrigger] = 45;
        ConfFlags flags = FlagsOfWord(changed.model, changed.values[SettingConfigurationWord].value_or(0));
        flags[ConfDisarmStopsFog] = !flags[ConfDisarmStopsFog];
        changed.values[SettingConfigurationWord] = EncodeConfigWord(changed.model, flags);
        if (changed.values[SettingBatteryWeekday])
            changed.values[SettingBatteryWeekday] = (*changed.values[SettingBatteryWeekday] + 1) % 7;
        wxFFile(file, "w").Write(SettingsFileText(changed, wxDateTime::Now()));
        ComparisonPhotographer photographer(file, outdir + "/" + model + "-settings-comparison.png");
        Click(static_cast<wxButton*>(frame->FindWindow(ID_LOAD_SETTINGS)));
        ok = photographer.photographed && ok;
        wxRemoveFile(file);
    }
    frame->SetSize(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    if (model == "Stornavelquin")
        for (int mode = 0; mode < 4; ++mode)
        {
            v.m_com->CommandSetMode(static_cast<char>(mode));
            ok = WaitFor([&] { return v.settings.m_cmbMode->GetSelection() == mode; }, 5000) && ok;
            ok = Photograph(outdir + wxString::Format("/%s-settings-mode%d.png", model, mode)) && ok;
        }
    v.m_notebook->SetSelection(PageJournal);
    ok = Photograph(outdir + "/" + model + "-journal-unread.png") && ok;
    // The questions before a save of nothing and before the device erases
    // entries, each answered "Cancel".
    auto photographQuestion = [&](int button, const wxString& name) {
        DialogScript script({{outdir + "/" + model + name, wxID_CANCEL}});
        Click(static_cast<wxButton*>(frame->FindWindow(button)));
        ok = script.photographed && script.Done() && ok;
    };
    photographQuestion(ID_JOURNAL_SAVE, "-journal-save-empty-question.png");
    Click(static_cast<wxButton*>(frame->FindWindow(ID_JOURNAL_RELOAD)));
    ok = WaitFor([&] { return v.journal.m_journal->Count() > 0; }, 15000) && ok;
    v.journal.m_dvJournal->EnsureVisible(v.journal.m_journal->GetItem(static_cast<unsigned>(v.journal.m_journal->Count()) - 1));
    ok = Photograph(outdir + "/" + model + "-journal.png") && ok;
    photographQuestion(ID_JOURNAL_CLEAR_TEMP, "-journal-clear-temporary-question.png");
    // Warnings and errors only, then those about the fluid.
    Click(v.journal.m_chkJournalInfo);
    ok = Photograph(outdir + "/" + model + "-journal-filtered.png") && ok;
    Type(v.journal.m_txtJournalSearch, "fluid");
    ok = Photograph(outdir + "/" + model + "-journal-searched.png") && ok;
    Type(v.journal.m_txtJournalSearch, "");
    Click(v.journal.m_chkJournalInfo);
    // The journal saved, then opened again as a file.
    const wxString saved = wxFileName::GetTempDir() + "/" + model + "-site-journal.csv";
    {
        std::ofstream file(saved.ToStdString(), std::ios::binary);
        file << JournalCsvText(v.journal.m_journal->Entries()).utf8_string();
    }
    {
        FileChooser chooser(saved);
        Click(v.journal.m_btnJournalOpen);
    }
    ok = Photograph(outdir + "/" + model + "-journal-opened-file.png") && ok;
    photographQuestion(ID_JOURNAL_CLEAR_TEMP, "-journal-clear-temporary-question-file.png");
    wxRemoveFile(saved);
    Click(static_cast<wxButton*>(frame->FindWindow(ID_JOURNAL_RELOAD)));
    ok = WaitFor([&] { return v.journal.m_journal->Count() > 0; }, 15000) && ok;
    v.m_notebook->SetSelection(PageService);
    Settle(1000);
    ok = Photograph(outdir + "/" + model + "-service.png") && ok;
    {
        DialogScript script({{outdir + "/" + model + "-service-clear-question.png", wxID_OK}});
        Click(v.service.m_btnClearJournal);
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
    v.firmware.m_fpFirmware->SetPath(text);
    {
        DialogScript script({{wxEmptyString, wxID_OK},
                             {outdir + "/" + model + "-service-firmware-length-warning.png", wxID_CANCEL}});
        Click(v.firmware.m_btnFWStart);
        ok = script.photographed && script.Done() && ok;
    }
    wxRemoveFile(text);
    v.firmware.m_fpFirmware->SetPath(image);
    {
        DialogScript script({{wxEmptyString, wxID_OK}}); // the header
        Click(v.firmware.m_btnFWStart);
    }
    Settle(1500);
    ok = Photograph(outdir + "/" + model + "-service-firmware-running.png") && ok;
    ok = WaitFor([&] { return v.firmware.m_fwTransfer.GetState() == FirmwareTransfer::State::Finished; },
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
    for (const auto& [entry, name] : {std::pair{1, "english"}, std::pair{0, "german"}})
    {
        LanguageChooser chooser(entry, outdir + "/" + model + "-language-chosen-" + name + ".png");
        Click(static_cast<wxButton*>(frame->FindWindow(ID_SELECT_LANG)));
        ok = chooser.photographed && ok;
    }

#ifdef __WXMSW__
    // Under Wine the window's destruction after the language notes waits in
    // a window hook for good; the photographs are written, so the program
    // ends here.
    std::fflush(stdout);
    std::_Exit(ok ? 0 : 1);
#endif
    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return ok ? 0 : 1;
}
