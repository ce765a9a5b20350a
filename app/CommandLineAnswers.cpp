#include "app/CommandLineAnswers.h"

#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/SettingsCommandLine.h"

#include <wx/cmdline.h>
#include <wx/intl.h>
#include <wx/msgout.h>

namespace
{
// The parser reports through the toolkit's message output, which in a window
// program may be a message box; here its words are kept for the terminal.
class KeptMessages : public wxMessageOutput
{
public:
    wxString text;

protected:
    void Output(const wxString& message) override { text += message; }
};

enum class Asked
{
    Neither,
    Help,
    Version
};

// --help and --version are answered whatever else is given: beside an option
// the parser refuses, and where the parser would take them for the value of
// the option before them ("--save-settings --help"). --help before --version.
Asked HelpOrVersionAsked(int argc, wxChar** argv)
{
    Asked asked = Asked::Neither;
    for (int i = 1; i < argc; ++i)
    {
        const wxString argument = argv[i];
        if (argument == "--")
            break; // what follows is no option
        if (argument == "-h" || argument == "--help")
            return Asked::Help;
        if (argument == "--version")
            asked = Asked::Version;
    }
    return asked;
}

CommandLineAnswer UsageError(wxString complaint, const wxCmdLineParser& parser)
{
    if (!complaint.EndsWith("\n"))
        complaint += "\n";
    CommandLineAnswer answer;
    answer.exitCode = ExitCodes::ExitUsage;
    answer.standardError = complaint + UsageText(parser);
    return answer;
}
} // namespace

std::optional<CommandLineAnswer> AnswerWithoutWindow(int argc, wxChar** argv, const wxString& versionText,
                                                     const wxString& windowProgram)
{
    wxCmdLineParser parser(argc, argv);
    DescribeCommandLine(parser);

    CommandLineAnswer answer;
    switch (HelpOrVersionAsked(argc, argv))
    {
    case Asked::Help: answer.standardOutput = UsageText(parser); return answer;
    case Asked::Version: answer.standardOutput = versionText + "\n"; return answer;
    case Asked::Neither: break;
    }

    KeptMessages complaints;
    wxMessageOutput* const previous = wxMessageOutput::Set(&complaints);
    const int parsed = parser.Parse(false);
    wxMessageOutput::Set(previous);

    if (parsed == -1) // help asked for in a way of the parser's own ("-sh")
    {
        answer.standardOutput = UsageText(parser);
        return answer;
    }
    if (parsed != 0)
        return UsageError(complaints.text, parser);
    const wxString problem = SettingsTransferProblem(parser);
    if (!problem.empty())
        return UsageError(problem, parser);
    if (!windowProgram.empty() && !SettingsTransferRequested(parser))
        return UsageError(wxString::Format(_("This program only transfers settings (--save-settings, "
                                             "--load-settings); the window is %s.\n"),
                                           windowProgram),
                          parser);
    return std::nullopt;
}
