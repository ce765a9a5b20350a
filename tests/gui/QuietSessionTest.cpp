// A session of the window as a technician has it (every page, the Settings
// page scrolled up and down, every dialog really shown and closed again)
// prints no GTK critical message or warning and meets no toolkit assertion.
// The session runs in a child process of this test program; its standard
// error is the witness, whatever part of the toolkit would print there.
#include "tests/support/DialogClosing.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TechnicianActions.h"

#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <vector>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/timer.h>

extern char** environ;

namespace
{
constexpr char kSessionVariable[] = "MARROWBY_QUIET_SESSION";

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
        GTEST_SKIP() << "runs as the child of PrintsNoGtkCriticalMessageAndMeetsNoAssertion";
    dialogs.Unregister(); // the dialogs are shown for real here
    DialogCloser closer;
    const wxString dir = MakeScratchFolder("session");

    AddDevice("Stornavelquin");
    CreateFrame(true);
    frame->Maximize();
    Draw();
    Deliver("IDStornavelquin v. 2.3");
    Deliver("RI1"); // armed: the warning
    Draw();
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
    Deliver("IDStornavelquin v. 2.4"); // back after the update
    Draw();
    SelectPage(PageSettings);
    Draw();

    wxString shown;
    for (const wxString& title : closer.titles)
        shown += "\n" + title;
    EXPECT_EQ(closer.titles.size(), 11u) << "every dialog of the session, shown:" << shown;
    RemoveScratchFolder(dir);
    dialogs.Register();
}

TEST(QuietSessionParent, PrintsNoGtkCriticalMessageAndMeetsNoAssertion)
{
    if (std::getenv(kSessionVariable))
        GTEST_SKIP() << "this process is the child";
    const wxString output = wxFileName::CreateTempFileName("marrowby-session-output");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.fn_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> environment = {std::string(kSessionVariable) + "=1"};
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe", filter = "--gtest_filter=QuietSession.Child";
    char* argv[] = {program.data(), filter.data(), nullptr};

    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string printed = FileText(output);
    wxRemoveFile(output);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;
    EXPECT_NE(printed.find("[  PASSED  ] 1 test"), std::string::npos) << printed;
    for (const char* sign : {"CRITICAL", "Gtk-WARNING", "assert"})
        EXPECT_EQ(printed.find(sign), std::string::npos) << sign << " in:\n" << printed;
}
} // namespace
