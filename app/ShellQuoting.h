#pragma once

#include <wx/string.h>

// A word of a command line the tool prints for the technician to paste: as it
// is where the shell the program runs in reads it unchanged, quoted otherwise.
enum class Shell
{
    Posix,         // single quotes, a single quote inside as '\''
    WindowsConsole // cmd and PowerShell: double quotes, which no Windows path holds
};

#ifdef _WIN32
constexpr Shell kProgramsShell = Shell::WindowsConsole;
#else
constexpr Shell kProgramsShell = Shell::Posix;
#endif

wxString QuotedForShell(const wxString& word, Shell shell = kProgramsShell);
