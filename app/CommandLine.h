#pragma once

#include <wx/cmdline.h>
#include <wx/string.h>

// The tool's command line: one option, -s/--service, with a value. Only the
// service access code, exactly, switches service mode on; anything else
// starts the tool in normal mode without a word.
void DescribeCommandLine(wxCmdLineParser& parser);
bool ServiceModeRequested(const wxCmdLineParser& parser);

// Compares with the access code fixed when the tool was built.
bool IsServiceAccessCode(const wxString& code);
