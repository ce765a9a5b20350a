#pragma once

#include <wx/cmdline.h>
#include <wx/string.h>

// The tool's whole command line, described once for the window, the settings
// transfer and the answers given without a window: -s/--service with a value,
// --save-settings/--load-settings FILE, -h/--help and --version. Only the
// service access code, exactly, switches service mode on; anything else
// starts the tool in normal mode without a word.
void DescribeCommandLine(wxCmdLineParser& parser);
bool ServiceModeRequested(const wxCmdLineParser& parser);

// The usage as --help prints it: the parser's, with each value named for what
// it is (CODE, FILE) where the parser only knows a string, then the exit codes.
wxString UsageText(const wxCmdLineParser& parser);

// Compares with the access code fixed when the tool was built.
bool IsServiceAccessCode(const wxString& code);
