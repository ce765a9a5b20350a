#include "app/CommandLine.h"
#include "app/CommandLineAnswers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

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
// The program's arguments as main gets them, "marrowby" first.
std::optional<CommandLineAnswer> Answer(const std::vector<const char*>& arguments)
{
    std::vector<wxString> texts = {"marrowby"};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<wxChar*> argv;
    for (wxString& text : texts)
        argv.push_back(const_cast<wxChar*>(text.wc_str()));
    return AnswerWithoutWindow(static_cast<int>(argv.size()), argv.data(), "Marrowby 1.7");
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
} // namespace
