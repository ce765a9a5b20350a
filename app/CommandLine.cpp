#include "app/CommandLine.h"

#include "app/SettingsCommandLine.h"

#include <wx/intl.h>

void DescribeCommandLine(wxCmdLineParser& parser)
{
    parser.AddOption("s", "service", _("enables the service mode"), wxCMD_LINE_VAL_STRING, 0);
    DescribeSettingsTransfer(parser);
    parser.AddSwitch("h", "help", _("shows this help and ends"), wxCMD_LINE_OPTION_HELP);
    parser.AddSwitch(wxEmptyString, "version", _("shows the version and ends"));
    // Only the dash introduces an option: "/s" is an argument, and an error.
    parser.SetSwitchChars("-");
}

bool ServiceModeRequested(const wxCmdLineParser& parser)
{
    wxString code;
    return parser.Found("s", &code) && IsServiceAccessCode(code);
}
