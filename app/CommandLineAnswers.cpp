#include "app/CommandLineAnswers.h"

#include "app/CommandLine.h"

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

constexpr int kUsageError = 2;
} // namespace

std::optional<CommandLineAnswer> AnswerWithoutWindow(int argc, wxChar** argv,
                                                     const wxString& versionText)
{
    wxCmdLineParser parser(argc, argv);
    DescribeCommandLine(parser);

    KeptMessages complaints;
    wxMessageOutput* const previous = wxMessageOutput::Set(&complaints);
    const int parsed = parser.Parse(false);
    wxMessageOutput::Set(previous);

    CommandLineAnswer answer;
    if (parsed == -1)
        answer.standardOutput = parser.GetUsageString();
    else if (parsed != 0)
    {
        answer.exitCode = kUsageError;
        wxString complaint = complaints.text;
        if (!complaint.EndsWith("\n"))
            complaint += "\n";
        answer.standardError = complaint + parser.GetUsageString();
    }
    else if (parser.FoundSwitch("version") == wxCMD_SWITCH_ON)
        answer.standardOutput = versionText + "\n";
    else
        return std::nullopt;
    return answer;
}
