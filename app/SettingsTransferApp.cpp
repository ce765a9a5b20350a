#include "app/SettingsTransferApp.h"

#include "app/CommandLine.h"
#include "app/SettingsCommandLine.h"
#include "app/StartUp.h"

#include <wx/config.h>

void SettingsTransferApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    DescribeCommandLine(parser);
}

bool SettingsTransferApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    const std::optional<SettingsTransfer> transfer = SettingsTransferRequested(parser);
    wxString ignored;
    if (!transfer || (parser.Found("save-settings", &ignored) && parser.Found("load-settings", &ignored)))
    {
        wxMessageOutput::Get()->Printf(_("Give either --save-settings or --load-settings, not both.\n"));
        m_usageError = SettingsSession::ExitFileFailed;
        return true;
    }
    m_session = std::make_unique<SettingsSession>(transfer->job, transfer->path);
    return true;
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
    return m_session ? m_session->ExitCode() : m_usageError;
}

int SettingsTransferApp::OnExit()
{
    m_session.reset();
    delete wxConfigBase::Set(nullptr);
    return 0;
}
