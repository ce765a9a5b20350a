#include "app/SettingsTransferApp.h"

#include "app/CommandLine.h"
#include "app/Marrowby_App.h"
#include "app/SettingsCommandLine.h"
#include "app/StartUp.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

bool SettingsTransferApp::Initialize(int& argc, wxChar** argv)
{
    // The toolkit's log would add lines of its own ("Error: can't open file
    // ...") to the one message the transfer gives for each failure.
    wxLog::EnableLogging(false);
    return !Marrowby_App::AnsweredOnTheTerminal(*this, argc, argv, m_windowProgram) && wxAppConsole::Initialize(argc, argv);
}

void SettingsTransferApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    DescribeCommandLine(parser);
}

bool SettingsTransferApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    // Initialize has answered a command line without a transfer to carry out.
    if (const std::optional<SettingsTransfer> transfer = SettingsTransferRequested(parser))
        m_session = std::make_unique<SettingsSession>(transfer->job, transfer->path, StartedProgram());
    return true;
}

// The name the program was started by, without its folder: marrowby on Linux,
// marrowby-cli.exe (or marrowby.exe) on Windows, as typed.
wxString SettingsTransferApp::StartedProgram() const
{
    const wxString started = argc > 0 ? argv[0] : wxString();
    return wxFileName(started.empty() ? wxStandardPaths::Get().GetExecutablePath() : started).GetFullName();
}

bool SettingsTransferApp::OnInit()
{
    // The messages speak the technician's language; nothing is stored.
    PrepareStart(*this);
    if (!wxAppConsole::OnInit())
        return false;
    m_running = m_session && m_session->Begin();
    return true;
}

int SettingsTransferApp::OnRun()
{
    if (m_running)
        wxAppConsole::OnRun();
    return m_session ? m_session->ExitCode() : int(SettingsSession::ExitUsage);
}

int SettingsTransferApp::OnExit()
{
    m_session.reset();
    delete wxConfigBase::Set(nullptr);
    return 0;
}
