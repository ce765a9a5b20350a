#include "app/Marrowby_App.h"
#include "app/ProgramArguments.h"
#include "app/SettingsTransferApp.h"

// marrowby-cli.exe, Windows' console program beside the window program: it
// prints to its console, cmd waits for it and %ERRORLEVEL% holds its exit
// code. It answers --help, --version and what it cannot read as marrowby.exe
// would, and carries out the settings transfers; anything asking for the
// window is a usage error naming marrowby.exe, so that a script missing an
// option ends instead of waiting for a window to be closed.
int main(int argc, char** argv)
{
    ProgramArguments arguments(argc, argv);
    wxAppConsole::SetInstance(new SettingsTransferApp("marrowby.exe"));
    const int result = arguments.RunToolkit();
    return Marrowby_App::AnsweredExitCode().value_or(result);
}
