// GUI tests run the real window; they need an X display (xvfb-run in CI).
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>

namespace
{
class GuiTestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
} // namespace

// A failed toolkit assertion fails the test instead of opening a dialog.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion " << cond.utf8_string() << " in " << func.utf8_string() << ": " << msg.utf8_string();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new GuiTestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxSetAssertHandler(FailOnAssert);
    // What the window stores (the language, the folders its file dialogs
    // remember) goes to a file of the run's own, never the user's settings.
    const wxString settingsPath = wxFileName::CreateTempFileName("marrowby-gui-settings");
    delete wxConfigBase::Set(new wxFileConfig(wxEmptyString, wxEmptyString, settingsPath, wxEmptyString,
                                              wxCONFIG_USE_LOCAL_FILE));
    int result = 0;
    {
#ifdef __WXMSW__
        // Windows' yield hands the system's messages (timers among them) only
        // to an active event loop, where GTK's runs them all: the tests run as
        // in one, which ends before the toolkit does.
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
#endif
        result = RUN_ALL_TESTS();
    }
    delete wxConfigBase::Set(nullptr);
    wxRemoveFile(settingsPath);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
