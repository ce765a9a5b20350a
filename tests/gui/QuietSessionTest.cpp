// A session of the window as a technician has it (every page, the Settings
// page scrolled up and down, the window sized down and up again, every dialog
// really shown and closed again) prints no GTK critical message or warning,
// no bug report of the libraries below GTK, and meets no toolkit assertion,
// for every model in English and German. The session runs in a child process
// of this test program, on a screen of its own of a small laptop's size
// (1024 x 768), with a window manager and without; its standard error is the
// witness, whatever part of the toolkit would print there.
#include "tests/support/DialogClosing.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TechnicianActions.h"
#include "ui/preferences/InterfaceLanguage.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/timer.h>
#include <wx/translation.h>

extern char** environ;

namespace
{
// Set in the child: the model, the language ("en" or "de") and "managed"
// when a window manager runs or "bare" when none does, one word each.
constexpr char kSessionVariable[] = "MARROWBY_QUIET_SESSION";

struct Session
{
    std::string model;
    bool german;
    bool managed;

    std::string Words() const
    {
        return model + (german ? " de " : " en ") + (managed ? "managed" : "bare");
    }
    static Session FromWords(const std::string& words)
    {
        Session session;
        std::string language, screen;
        std::istringstream(words) >> session.model >> language >> screen;
        session.german = language == "de";
        session.managed = screen == "managed";
        return session;
    }
};

void PrintTo(const Session& session, std::ostream* out)
{
    *out << session.Words();
}

// Lets every dialog appear and be drawn, then closes it as Escape would.
class DialogCloser : public wxModalDialogHook
{
public:
    DialogCloser()
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Close(); });
        Register();
    }
    ~DialogCloser() override { Unregister(); }
    std::vector<wxString> titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        // A file dialog enters twice: its own ShowModal, then the dialog's.
        if (m_open.empty() || m_open.back() != dialog)
        {
            titles.push_back(dialog->GetTitle());
            m_timer.StartOnce(kShownMs);
        }
        m_open.push_back(dialog);
        return wxID_NONE; // shown for real
    }
    void Exit(wxDialog*) override { m_open.pop_back(); }

private:
    static constexpr int kShownMs = 150;

    void Close()
    {
        if (!m_open.empty())
            CloseShownDialog(m_open.back(), wxID_CANCEL);
    }

    wxTimer m_timer;
    std::vector<wxDialog*> m_open;
};

std::string FileText(const wxString& path)
{
    std::ifstream file(path.ToStdString());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class QuietSession : public GuiTest
{
protected:
    wxSize OpenedSize()
    {
        for (int i = 0; i < 30; ++i)
        {
            Draw();
            wxMilliSleep(10);
        }
        return frame->GetSize();
    }

    void FillScreen(bool managed)
    {
        if (managed)
            frame->Maximize();
        else // nobody maximises without a window manager: the window takes the screen
            frame->SetSize(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
        Draw();
    }

    // The window drawn as it is now, as the main loop would draw it.
    void Draw()
    {
        frame->Update();
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield(true);
    }

    void ScrollSettings()
    {
        wxScrolledWindow* page = View().m_pageSettings;
        for (const wxEventType step : {wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEDOWN,
                                       wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                                       wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_TOP})
        {
            wxScrollWinEvent scroll(step, 0, wxVERTICAL);
            scroll.SetEventObject(page);
            page->ProcessWindowEvent(scroll);
            Draw();
        }
        for (const int rotation : {-120, -120, -120, 120, 120, 120})
        {
            wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
            wheel.m_wheelRotation = rotation;
            wheel.m_wheelDelta = 120;
            wheel.m_linesPerAction = 3;
            wheel.SetEventObject(page);
            page->ProcessWindowEvent(wheel);
            Deliver("RF40"); // the device reports while the page moves
            Draw();
        }
    }
};

// The child's part: the session itself. Skipped unless this process is the child.
TEST_F(QuietSession, Child)
{
    if (!std::getenv(kSessionVariable))
        GTEST_SKIP() << "runs as the child of QuietSessionParent";
    dialogs.Unregister(); // the dialogs are shown for real here
    DialogCloser closer;
    const wxString dir = MakeScratchFolder("session");

    const Session session = Session::FromWords(std::getenv(kSessionVariable));
    if (session.german)
    {
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(MARROWBY_BUILD_LOCALE_DIR);
        ASSERT_TRUE(UseInterfaceLanguage(wxLANGUAGE_GERMAN));
    }
    AddDevice(session.model);
    CreateFrame(true);
    // First at the size it opens with, as the tool starts: long enough for the
    // X server to place it there and GTK to lay it out.
    const wxSize opened = OpenedSize();
    FillScreen(session.managed);
    Deliver(std::string("ID") + session.model + " v. 2.3");
    Deliver("RI1"); // armed: the building model warns
    Draw();
    // The technician makes the window small and large again: the model's
    // groups are laid out anew at either size.
    if (session.managed)
        frame->Restore();
    frame->SetSize(opened);
    Draw();
    FillScreen(session.managed);
    auto v = View();
    ScrollSettings();
    Type(v.settings.m_txtDelayArmedTrigger, "abc");
    Click(v.settings.m_btnDelaySave); // the field marked, its note shown
    ScrollSettings();

    SelectPage(PageJournal);
    Draw();
    Click(static_cast<wxButton*>(frame->FindWindow(ID_JOURNAL_SAVE)));
    Click(static_cast<wxButton*>(frame->FindWindow(ID_SELECT_LANG)));

    SelectPage(PageService);
    Draw();
    Type(v.service.m_txtHemSetpoint, "5");
    PressEnter(v.service.m_txtHemSetpoint);
    Deliver("HS5");
    Click(v.service.m_btnClearJournal);
    Click(static_cast<wxButton*>(v.firmware.m_fpFirmware->GetPickerCtrl())); // browse
    Click(v.firmware.m_btnFWStart);                                          // no file chosen
    const wxString text = dir + "/notes.txt";
    std::ofstream(text.ToStdString()) << "Not a firmware file, just some text.";
    v.firmware.m_fpFirmware->SetPath(text);
    Click(v.firmware.m_btnFWStart); // the header, then the length warning: stop
    const wxString image = dir + "/image.plom";
    std::ofstream(image.ToStdString(), std::ios::binary).write("\x10\0\0\0firmware....", 16);
    v.firmware.m_fpFirmware->SetPath(image);
    Click(v.firmware.m_btnFWStart);
    Deliver("FW0000ok");
    Deliver("FR");
    wxTimer& restart = *v.firmware.m_fwRestartTimer; // the device has had its time to restart
    wxTimerEvent restarted(restart);
    restart.GetOwner()->ProcessEvent(restarted);
    Tick();
    Deliver(std::string("ID") + session.model + " v. 2.4"); // back after the update
    Draw();
    SelectPage(PageSettings);
    Draw();

    wxString shown;
    for (const wxString& title : closer.titles)
        shown += "\n" + title;
    // The building model's armed warning is the one dialog the others do not show.
    const std::size_t expected = session.model == "Stornavelquin" ? 11 : 10;
    EXPECT_EQ(closer.titles.size(), expected) << "every dialog of the session, shown:" << shown;
    RemoveScratchFolder(dir);
    dialogs.Register();
    if (session.german)
        UseInterfaceLanguage(wxLANGUAGE_ENGLISH);
}

// Starts the child's session on an X server of its own and returns what it
// printed; `status` is the child's wait status.
//
// The session runs as a process group of its own, with a watcher that ends
// the whole group (the X server and the window manager too) once the pipe
// from this program closes: when the session is over, or when this program
// ends, however it ends. A session that overruns is ended as well, and says so.
std::string RunSession(const Session& session, int& status)
{
    const wxString output = wxFileName::CreateTempFileName("marrowby-session-output");
    const wxString ready = wxFileName::CreateTempFileName("marrowby-session-wm");
    wxRemoveFile(ready);
    // Only this program holds the writing end: no program it starts inherits it.
    int lifeline[2];
    if (pipe2(lifeline, O_CLOEXEC) != 0)
        return "no pipe for the session";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.fn_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_adddup2(&actions, lifeline[0], 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<std::string> environment = {std::string(kSessionVariable) + "=" + session.Words(),
                                            "MARROWBY_WM_READY=" + ready.ToStdString()};
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    // With a window manager the session starts once the manager has taken the
    // screen (openbox runs its start-up command then), and the manager ends with it.
    const std::string managed =
        "command -v openbox >/dev/null || { echo 'openbox is not installed'; exit 1; }\n"
        "openbox --startup \"touch $MARROWBY_WM_READY\" & manager=$!\n"
        "for _ in $(seq 100); do [ -e \"$MARROWBY_WM_READY\" ] && break; sleep 0.1; done\n"
        "\"$@\"; status=$?\n"
        "kill $manager; rm -f \"$MARROWBY_WM_READY\"; exit $status\n";
    const std::string bare = "exec \"$@\"\n";
    const std::string watched = "(read line <&3; kill -s KILL 0) & exec xvfb-run \"$@\" 3<&-";
    std::vector<std::string> args = {"sh", "-c", watched, "session", "-a", "-s", "-screen 0 1024x768x24",
                                     "sh", "-c", session.managed ? managed : bare, "session",
                                     std::filesystem::read_symlink("/proc/self/exe").string(),
                                     "--gtest_filter=QuietSession.Child"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(lifeline[0]);
    status = -1;
    std::string overran;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (spawned == 0 && waitpid(child, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            overran = "\nThe session did not end within two minutes and was ended.";
            break;
        }
        wxMilliSleep(20);
    }
    close(lifeline[1]);
    std::string printed = FileText(output) + overran;
    wxRemoveFile(output);
    return printed;
}

class QuietSessionParent : public ::testing::TestWithParam<Session>
{
};

TEST_P(QuietSessionParent, PrintsNoGtkCriticalMessageOrBugAndMeetsNoAssertion)
{
    if (std::getenv(kSessionVariable))
        GTEST_SKIP() << "this process is the child";
    int status = 0;
    const std::string printed = RunSession(GetParam(), status);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;
    EXPECT_NE(printed.find("[  PASSED  ] 1 test"), std::string::npos) << printed;
    for (const char* sign : {"CRITICAL", "Gtk-WARNING", "BUG", "assert"})
        EXPECT_EQ(printed.find(sign), std::string::npos) << sign << " in:\n" << printed;
}

// Every model, as each shows and hides groups and controls of its own.
std::vector<Session> EverySession()
{
    std::vector<Session> sessions;
    for (const char* model : {"Pellomarix", "PellomarixXL", "Stornavelquin"})
        for (const bool managed : {false, true})
            for (const bool german : {false, true})
                sessions.push_back({model, german, managed});
    return sessions;
}

INSTANTIATE_TEST_SUITE_P(Screens, QuietSessionParent, ::testing::ValuesIn(EverySession()),
                         [](const auto& info) {
                             const Session& session = info.param;
                             return session.model +
                                    (session.managed ? "WithWindowManager" : "WithoutWindowManager") +
                                    (session.german ? "InGerman" : "");
                         });
} // namespace
