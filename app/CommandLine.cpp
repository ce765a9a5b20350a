#include "app/CommandLine.h"

#include "app/SettingsCommandLine.h"

#include <algorithm>
#include <wx/arrstr.h>
#include <wx/intl.h>

namespace
{
// The parser writes "<str>" (in the toolkit's own catalogue's language) after
// every option that takes a string.
struct ValueName
{
    const char* option; // as the usage spells it, dashes included
    const char* name;
};
constexpr ValueName kValueNames[] = {
    {"-s", "CODE"}, {"--service", "CODE"}, {"--save-settings", "FILE"}, {"--load-settings", "FILE"}};

// The option lines are "name, padding, tab, description"; naming the values
// changes the names' lengths, so the padding is made again.
wxString AlignedOptionLines(const wxString& usage)
{
    wxArrayString lines = wxSplit(usage, '\n', '\0');
    const auto nameOf = [](const wxString& line) { return wxString(line.Left(line.Find('\t'))).Trim(); };
    size_t widest = 0;
    for (const wxString& line : lines)
        if (line.Find('\t') != wxNOT_FOUND)
            widest = std::max(widest, nameOf(line).length());
    for (wxString& line : lines)
        if (line.Find('\t') != wxNOT_FOUND)
        {
            const wxString name = nameOf(line);
            line = name + wxString(' ', widest - name.length()) + line.Mid(line.Find('\t'));
        }
    return wxJoin(lines, '\n', '\0');
}
} // namespace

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

wxString UsageText(const wxCmdLineParser& parser)
{
    wxString usage = parser.GetUsageString();
    const wxString string = "<" + wxGetTranslation("str") + ">";
    for (const ValueName& value : kValueNames)
        for (const char* between : {" ", "="})
            usage.Replace(value.option + wxString(between) + string, value.option + wxString(between) + value.name);
    return AlignedOptionLines(usage) + "\n" +
           _("Exit codes:\n"
             "  0  done (--help and --version too, whatever else is given); a load also when\n"
             "     the device's firmware keeps settings of its own, which the outcome names\n"
             "  1  no device found, the device is in use, does not report or does not take FILE\n"
             "  2  the command line cannot be read (nothing is looked for)\n"
             "  3  FILE cannot be read or written, or is refused (nothing is sent)\n");
}
