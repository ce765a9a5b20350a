#pragma once

#include "app/SettingsSession.h"

#include <memory>
#include <wx/app.h>

// The program when the command line asks for a settings transfer: a console
// application, so that it runs where no display is (a script over ssh). It
// reads the language choice but writes nothing to the settings store.
class SettingsTransferApp : public wxAppConsole
{
public:
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

private:
    std::unique_ptr<SettingsSession> m_session;
    bool m_running = false;
    int m_usageError = 0;
};
