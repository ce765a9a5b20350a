#pragma once

#include <wx/string.h>

// Where the command line's answers and the settings transfer's messages go,
// written so that the technician reads them right: UTF-8 on Linux, as its
// terminals read; on Windows wide characters into a console window, whatever
// its code page, and the console's output code page into a file or pipe,
// which cmd and PowerShell decode by it. A Windows window program (marrowby.exe)
// has no terminal: there the text is kept for ShowKeptOutput.
enum class OutputStream
{
    Standard,
    Error
};
void WriteOutput(OutputStream stream, const wxString& text);

// Shows what a Windows window program kept in a message box, as an error if
// any of it was meant for standard error; nothing anywhere else.
void ShowKeptOutput();
