#include "app/ConsoleOutput.h"
#include "app/Marrowby_App.h"
#include "app/ProgramArguments.h"
#include "app/SettingsCommandLine.h"
#include "app/SettingsTransferApp.h"

wxIMPLEMENT_APP_NO_MAIN(Marrowby_App);

int main(int argc, char** argv)
{
    ProgramArguments arguments(argc, argv);
    // A settings transfer starts the toolkit as a console application (the
    // application object made first is the one the toolkit runs): no window,
    // and so no display needed.
    if (AsksForSettingsTransfer(arguments.Count(), arguments.Values()))
        wxAppConsole::SetInstance(new SettingsTransferApp);
    const int result = arguments.RunToolkit();
    // On Windows this window program has no terminal to answer on.
    ShowKeptOutput();
    return Marrowby_App::AnsweredExitCode().value_or(result);
}
