#include "app/Marrowby_App.h"

#include "app/CommandLine.h"
#include "app/SettingsCommandLine.h"
#include "app/StartUp.h"
#include "ui/frmOptions.h"

#include <cstdio>
#include <wx/config.h>

void Marrowby_App::OnInitCmdLine(wxCmdLineParser& parser)
{
    DescribeCommandLine(parser);
    DescribeSettingsTransfer(parser); // handled before the window starts (app/main)
}

bool Marrowby_App::OnCmdLineParsed(wxCmdLineParser& parser)
{
    m_serviceMode = ServiceModeRequested(parser);
    return true;
}

bool Marrowby_App::OnInit()
{
    // Before the command line is read, so that its help speaks the chosen
    // language too.
    if (!PrepareStart(*this))
        std::fprintf(stderr, "Marrowby: the German catalogue (marrowby.mo) was not found; "
                             "the texts stay English.\n");

    // Parses the command line; on an error the parser has shown the usage.
    if (!wxApp::OnInit())
        return false;

    // Every line from a reporting device wakes the main loop; idle and
    // update-UI events go only to windows that ask for them, so that each
    // wake-up does not walk every control of the window.
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);

    const wxString title = wxString::Format("Marrowby v. %d.%d", MARROWBY_VERSION_MAJOR,
                                              MARROWBY_VERSION_MINOR);
    frmOptions* window = new frmOptions(this, ID_FRAME, title, m_serviceMode, "en");
    window->Show(true);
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
