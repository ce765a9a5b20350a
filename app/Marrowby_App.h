#pragma once

#include <wx/app.h>
#include <wx/cmdline.h>

#include <optional>

// Reads the command line, names the settings store and opens the window.
class Marrowby_App : public wxApp
{
public:
    ~Marrowby_App() override = default;

    // Answers --help, --version and a command line it cannot read on the
    // terminal, before GTK opens the display; false then, and the program
    // ends with AnsweredExitCode.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // The exit code of a start that ended without opening the window, if it
    // did: a command line answered, or another window brought forward.
    static std::optional<int>& AnsweredExitCode();
    // What Initialize does for either program (this one and the settings
    // transfer): true when the command line was answered on the terminal,
    // in the technician's language, and the program is to end. `windowProgram`
    // as AnswerWithoutWindow takes it.
    static bool AnsweredOnTheTerminal(wxAppConsole& app, int argc, wxChar** argv,
                                      const wxString& windowProgram = wxString());

private:
    bool m_serviceMode = false;
};

wxDECLARE_APP(Marrowby_App);
