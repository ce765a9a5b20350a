#include "app/Marrowby_App.h"

#include "app/CommandLine.h"
#include "app/CommandLineAnswers.h"
#include "app/ConsoleOutput.h"
#include "app/RunningMark.h"
#include "app/StartUp.h"
#include "ui/frame/frmOptions.h"

#include <cstdio>
#include <wx/config.h>
#include <wx/weakref.h>

void Marrowby_App::OnInitCmdLine(wxCmdLineParser& parser)
{
    // The settings transfer, --help and --version are answered before the
    // window starts (app/main); the parser still has to know them.
    DescribeCommandLine(parser);
}

bool Marrowby_App::OnCmdLineParsed(wxCmdLineParser& parser)
{
    m_serviceMode = ServiceModeRequested(parser);
    return true;
}

namespace
{
// Names the settings store and loads the chosen language, saying on standard
// error when its catalogue is missing.
void PrepareStartOrWarn(wxAppConsole& app)
{
    if (!PrepareStart(app))
        std::fprintf(stderr, "Marrowby: the German catalogue (marrowby.mo) was not found; "
                             "the texts stay English.\n");
}
} // namespace

std::optional<int>& Marrowby_App::AnsweredExitCode()
{
    static std::optional<int> code;
    return code;
}

bool Marrowby_App::AnsweredOnTheTerminal(wxAppConsole& app, int argc, wxChar** argv,
                                         const wxString& windowProgram)
{
    // A first look without the language: the ordinary start loads it later,
    // for the window after GTK has set the locale up.
    const wxString version =
        wxString::Format("Marrowby %d.%d", MARROWBY_VERSION_MAJOR, MARROWBY_VERSION_MINOR);
    if (!AnswerWithoutWindow(argc, argv, version, windowProgram))
        return false;

    // Answered in the technician's language; the settings store is opened
    // only to read it.
    PrepareStartOrWarn(app);
    const std::optional<CommandLineAnswer> answer = AnswerWithoutWindow(argc, argv, version, windowProgram);
    delete wxConfigBase::Set(nullptr);
    WriteOutput(OutputStream::Standard, answer->standardOutput);
    WriteOutput(OutputStream::Error, answer->standardError);
    AnsweredExitCode() = answer->exitCode;
    return true;
}

bool Marrowby_App::Initialize(int& argc, wxChar** argv)
{
    return !AnsweredOnTheTerminal(*this, argc, argv) && wxApp::Initialize(argc, argv);
}

bool Marrowby_App::OnInit()
{
    // Parses the command line again, now for the window (Initialize has
    // answered anything it cannot read): a second start passes on whether it
    // was given the service code.
    if (!wxApp::OnInit())
        return false;

    if (!MarkRunningAsTheOnlyWindow(m_serviceMode))
    {
        AnsweredExitCode() = 0;
        return false;
    }

    // Before the window is built, so that its texts come in the chosen language.
    PrepareStartOrWarn(*this);

    // Every line from a reporting device wakes the main loop; idle and
    // update-UI events go only to windows that ask for them, so that each
    // wake-up does not walk every control of the window.
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);

    const wxString title = wxString::Format("Marrowby v. %d.%d", MARROWBY_VERSION_MAJOR,
                                              MARROWBY_VERSION_MINOR);
    frmOptions* window = new frmOptions(this, ID_FRAME, title, m_serviceMode, "en");
    window->Show(true);
    ListenForServiceModeAskedByLaterStarts([window = wxWeakRef<frmOptions>(window)] {
        if (window)
            window->ServiceModeAskedByAnotherStart();
    });
    return true;
}

int Marrowby_App::OnRun()
{
    return wxApp::OnRun();
}

int Marrowby_App::OnExit()
{
    delete wxConfigBase::Set(nullptr);
    return 0;
}
