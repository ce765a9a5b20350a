#include "app/Marrowby_App.h"
#include "app/SettingsCommandLine.h"
#include "app/SettingsTransferApp.h"

wxIMPLEMENT_APP_NO_MAIN(Marrowby_App);

int main(int argc, char** argv)
{
    // A settings transfer starts the toolkit as a console application (the
    // application object made first is the one the toolkit runs): no window,
    // and so no display needed.
    if (AsksForSettingsTransfer(argc, argv))
        wxAppConsole::SetInstance(new SettingsTransferApp);
    const int result = wxEntry(argc, argv);
    return Marrowby_App::AnsweredExitCode().value_or(result);
}
