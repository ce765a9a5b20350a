#pragma once

#include "app/SettingsSession.h"

#include <memory>
#include <wx/app.h>

// The program when the command line asks for a settings transfer: a console
// application, so that it runs where no display is (a script over ssh). It
// reads the language choice but writes nothing to the settings store. What it
// says on standard error is its own: the toolkit's log says nothing.
class SettingsTransferApp : public wxAppConsole
{
public:
    // `windowProgram` as AnswerWithoutWindow takes it: given by the console
    // program that has no window.
    explicit SettingsTransferApp(const wxString& windowProgram = wxString()) : m_windowProgram(windowProgram) {}
    // Answers --help, --version and a command line it cannot read as the
    // window's program does, before any device is looked for.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

private:
    wxString StartedProgram() const;

    wxString m_windowProgram;
    std::unique_ptr<SettingsSession> m_session;
    bool m_running = false;
};
