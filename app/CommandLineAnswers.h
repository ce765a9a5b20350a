#pragma once

#include <optional>
#include <wx/string.h>

// What the tool answers on the terminal alone, without a window: its usage
// for --help, its version for --version (each with exit code 0, whatever else
// is given), and for a command line it cannot read the complaint (naming the
// argument) and the usage, with the usage error's exit code. Decided before
// the toolkit opens the display, so that it works where there is none, and
// before a settings transfer looks for a device.
struct CommandLineAnswer
{
    int exitCode = 0;
    wxString standardOutput;
    wxString standardError;
};

// Nothing when the command line asks for the window. `versionText` is what
// --version prints. A program without the window (Windows' marrowby-cli.exe)
// names the one that has it in `windowProgram`: a command line asking for
// the window (no transfer) is then a usage error that points there.
std::optional<CommandLineAnswer> AnswerWithoutWindow(int argc, wxChar** argv, const wxString& versionText,
                                                     const wxString& windowProgram = wxString());
