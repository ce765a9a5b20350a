#include "app/CommandLine.h"

#include <wx/intl.h>

void DescribeCommandLine(wxCmdLineParser& parser)
{
    parser.AddOption("s", "service", _("enables the service mode"), wxCMD_LINE_VAL_STRING, 0);
    // Only the dash introduces an option: "/s" is an argument, and an error.
    parser.SetSwitchChars("-");
}

bool ServiceModeRequested(const wxCmdLineParser& parser)
{
    wxString code;
    return parser.Found("s", &code) && IsServiceAccessCode(code);
}
