#include "app/CommandLine.h"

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
} // namespace
