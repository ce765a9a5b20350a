#include "app/CommandLine.h"
#include "app/CommandLineAnswers.h"
#include "app/SettingsCommandLine.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <wx/arrstr.h>

namespace
{
struct CommandLineCase
{
    std::vector<const char*> arguments;
    int parseResult; // 0 parsed, non-zero: error, usage shown
    bool serviceMode;
};

TEST(CommandLine, OnlyTheExactAccessCodeSwitchesServiceModeOn)
{
    // The code is a build setting; the test uses the one this build was made with.
    const std::string kCode = MARROWBY_TEST_SERVICE_CODE;
    const std::string kJoined = "--service=" + kCode;
    const std::string kUpper = wxString(kCode).Upper().ToStdString();
    const std::string kTrailingBlank = kCode + " ";
    const CommandLineCase cases[] = {
        {{}, 0, false},
        {{"-s", kCode.c_str()}, 0, true},
        {{kJoined.c_str()}, 0, true},
        {{"--service", kCode.c_str()}, 0, true},
        {{"-s", kUpper.c_str()}, 0, false},
        {{"-s", kTrailingBlank.c_str()}, 0, false},
        {{"-s", "guess"}, 0, false},
        {{"/s", kCode.c_str()}, 1, false},
        {{"-s"}, 1, false},
        {{"--verbose"}, 1, false},
    };
    for (const CommandLineCase& c : cases)
    {
        std::vector<const char*> argv = {"marrowby"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        wxCmdLineParser parser(static_cast<int>(argv.size()), const_cast<char**>(argv.data()));
        DescribeCommandLine(parser);
        const int result = parser.Parse(false);
        EXPECT_EQ(result != 0, c.parseResult != 0) << (c.arguments.empty() ? "" : c.arguments[0]);
        if (result == 0)
        {
            EXPECT_EQ(ServiceModeRequested(parser), c.serviceMode)
                << (c.arguments.empty() ? "" : c.arguments.back());
        }
    }
}
// The program's arguments as the toolkit takes them, "marrowby" first.
struct WideArguments
{
    std::vector<wxString> texts;
    std::vector<wxChar*> argv;

    explicit WideArguments(const std::vector<const char*>& arguments) : texts{"marrowby"}
    {
        texts.insert(texts.end(), arguments.begin(), arguments.end());
        for (wxString& text : texts)
            argv.push_back(const_cast<wxChar*>(text.wc_str()));
    }
    int Count() const { return static_cast<int>(argv.size()); }
};

std::optional<CommandLineAnswer> Answer(const std::vector<const char*>& arguments,
                                        const wxString& windowProgram = wxString())
{
    WideArguments wide(arguments);
    return AnswerWithoutWindow(wide.Count(), wide.argv.data(), "Marrowby 1.7", windowProgram);
}

struct AnswerCase
{
    std::vector<const char*> arguments;
    int exitCode;
    const char* standardOutputHolds; // nothing: the output is empty
    const char* standardErrorHolds;
};

TEST(CommandLine, HelpVersionAndUnreadableArgumentsAreAnsweredWithoutAWindow)
{
    const AnswerCase cases[] = {
        {{"--help"}, 0, "--service", nullptr},
        {{"-h"}, 0, "--version", nullptr},
        {{"--version"}, 0, "Marrowby 1.7\n", nullptr},
        {{"--verbose"}, 2, nullptr, "'verbose'"},
        {{"-x"}, 2, nullptr, "'x'"},
        {{"/s", "code"}, 2, nullptr, "'/s'"},
        {{"-s"}, 2, nullptr, "Usage: marrowby"},
    };
    for (const AnswerCase& c : cases)
    {
        const std::optional<CommandLineAnswer> answer = Answer(c.arguments);
        ASSERT_TRUE(answer) << c.arguments[0];
        EXPECT_EQ(answer->exitCode, c.exitCode) << c.arguments[0];
        if (c.standardOutputHolds)
            EXPECT_TRUE(answer->standardOutput.Contains(c.standardOutputHolds)) << answer->standardOutput;
        else
            EXPECT_EQ(answer->standardOutput, "") << c.arguments[0];
        if (c.standardErrorHolds)
        {
            EXPECT_TRUE(answer->standardError.Contains(c.standardErrorHolds)) << answer->standardError;
            EXPECT_TRUE(answer->standardError.Contains("--help")) << "with the usage";
        }
        else
            EXPECT_EQ(answer->standardError, "") << c.arguments[0];
    }
    // What starts the window is left to it.
    EXPECT_FALSE(Answer({}));
    EXPECT_FALSE(Answer({"-s", "guess"}));
}

// A script tells by the exit code what went wrong: --help and --version end
// with 0 whatever else is given, a command line that cannot be read with 2,
// before anything is looked for. A transfer that reads is left to the
// transfer, whose file and device codes the end-to-end tests check.
struct ExitCodeCase
{
    const char* name;
    std::vector<const char*> arguments;
    std::optional<int> exitCode; // nothing: not answered here
    const char* answerHolds;     // on standard output for 0, on standard error for 2
};

void PrintTo(const ExitCodeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExitCodeTable : public ::testing::TestWithParam<ExitCodeCase>
{
};

TEST_P(ExitCodeTable, EndsWithItsCode)
{
    const ExitCodeCase& c = GetParam();
    const std::optional<CommandLineAnswer> answer = Answer(c.arguments);
    ASSERT_EQ(answer.has_value(), c.exitCode.has_value());
    if (!answer)
        return;
    EXPECT_EQ(answer->exitCode, *c.exitCode);
    const wxString& said = answer->exitCode == 0 ? answer->standardOutput : answer->standardError;
    EXPECT_TRUE(said.Contains(c.answerHolds)) << said;
    EXPECT_EQ(answer->exitCode == 0 ? answer->standardError : answer->standardOutput, "");
}

constexpr char kUsage[] = "Usage: marrowby";

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitCodeTable,
    ::testing::Values(
        ExitCodeCase{"help before a transfer", {"--help", "--save-settings", "F"}, 0, kUsage},
        ExitCodeCase{"help after a transfer", {"--load-settings", "F", "-h"}, 0, kUsage},
        ExitCodeCase{"help where a file name would be", {"--save-settings", "--help"}, 0, kUsage},
        ExitCodeCase{"help beside an unknown option", {"--bogus", "--help"}, 0, kUsage},
        ExitCodeCase{"help before version", {"--version", "--help"}, 0, kUsage},
        ExitCodeCase{"version beside an unknown option", {"--version", "--bogus"}, 0, "Marrowby 1.7"},
        ExitCodeCase{"version with a transfer", {"--load-settings", "F", "--version"}, 0, "Marrowby 1.7"},
        ExitCodeCase{"a transfer without its file", {"--save-settings"}, 2, "'save-settings'"},
        ExitCodeCase{"a transfer with an empty file name", {"--load-settings="}, 2, "--load-settings needs"},
        ExitCodeCase{"a transfer with an unknown option", {"--load-settings", "F", "--bogus"}, 2, "'bogus'"},
        ExitCodeCase{"both transfers", {"--save-settings", "A", "--load-settings", "B"}, 2, "not both"},
        ExitCodeCase{"help after the end of options", {"--", "--help"}, 2, "'--help'"},
        ExitCodeCase{"a save", {"--save-settings", "F"}, std::nullopt, ""},
        ExitCodeCase{"a load", {"--load-settings=F"}, std::nullopt, ""}),
    CaseName());

// Which program runs is chosen before the toolkit starts, from the raw
// arguments: a transfer runs without a display, anything else is the window's.
TEST(CommandLine, OnlyATransferOptionStartsTheProgramWithoutAWindow)
{
    const struct
    {
        std::vector<const char*> arguments;
        bool transfer;
    } cases[] = {
        {{"--save-settings", "F"}, true},
        {{"--load-settings=F"}, true},
        {{"-s", "code", "--load-settings", "F"}, true},
        {{"--save-settings"}, true}, // answered by the transfer as a usage error
        {{}, false},
        {{"-s", "--save-settings"}, false},
        {{"--service", "--load-settings"}, false},
        {{"--", "--save-settings", "F"}, false},
        {{"--save-settingsF"}, false},
        {{"-save-settings", "F"}, false},
    };
    for (const auto& c : cases)
    {
        WideArguments wide(c.arguments);
        EXPECT_EQ(AsksForSettingsTransfer(wide.Count(), wide.argv.data()), c.transfer)
            << (c.arguments.empty() ? "" : c.arguments[0]) << " " << c.arguments.size();
    }
}

// Windows' console program has no window: what would start it is a usage
// error that names the program that does, so that a script does not wait;
// everything else is answered as the window program answers it.
TEST(CommandLine, AProgramWithoutTheWindowPointsToTheOneWithIt)
{
    const struct
    {
        std::vector<const char*> arguments;
        std::optional<int> exitCode; // nothing: left to the transfer
    } cases[] = {
        {{}, 2},
        {{"-s", "guess"}, 2},
        {{"--version"}, 0},
        {{"--verbose"}, 2},
        {{"--save-settings", "F"}, std::nullopt},
        {{"-s", "guess", "--load-settings=F"}, std::nullopt},
    };
    for (const auto& c : cases)
    {
        const std::string name = c.arguments.empty() ? "(none)" : c.arguments[0];
        const std::optional<CommandLineAnswer> answer = Answer(c.arguments, "marrowby.exe");
        ASSERT_EQ(answer.has_value(), c.exitCode.has_value()) << name;
        if (answer)
        {
            EXPECT_EQ(answer->exitCode, *c.exitCode) << name;
        }
    }
    const wxString complaint = Answer({}, "marrowby.exe")->standardError;
    EXPECT_TRUE(complaint.Contains("marrowby.exe")) << complaint;
    EXPECT_TRUE(complaint.Contains("--save-settings=FILE")) << "with the usage: " << complaint;
}

TEST(CommandLine, HelpNamesEachValueAndListsTheExitCodes)
{
    const wxString help = Answer({"--help"})->standardOutput;
    for (const char* named : {"[-s CODE]", "--service=CODE", "[--save-settings FILE]", "--load-settings=FILE"})
        EXPECT_TRUE(help.Contains(named)) << named << " in\n" << help;
    EXPECT_FALSE(help.Contains("<str>")) << help;
    for (const char* code : {"  0  ", "  1  ", "  2  ", "  3  "})
        EXPECT_TRUE(help.Contains(code)) << code << " in\n" << help;

    // The descriptions still start in one column.
    int column = -1;
    for (const wxString& line : wxSplit(help, '\n', '\0'))
        if (line.Contains("\t"))
        {
            if (column < 0)
                column = line.Find('\t');
            EXPECT_EQ(line.Find('\t'), column) << line;
        }
    EXPECT_GT(column, 0);
}
} // namespace
