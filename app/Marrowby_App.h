#pragma once

#include <wx/app.h>
#include <wx/cmdline.h>

// Reads the command line, names the settings store and opens the window.
class Marrowby_App : public wxApp
{
public:
    ~Marrowby_App() override = default;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

private:
    bool m_serviceMode = false;
};

wxDECLARE_APP(Marrowby_App);
