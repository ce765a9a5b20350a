// The command the command line advises to run again is pasted into the shell
// it ran in: a path reaches the program as it was given, or is left as it is
// where that shell reads it so.
#include "app/ShellQuoting.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace
{
struct QuotingCase
{
    const char* name;
    Shell shell;
    const char* word;
    const char* pasted;
};

void PrintTo(const QuotingCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShellQuotingTable : public ::testing::TestWithParam<QuotingCase>
{
};

TEST_P(ShellQuotingTable, QuotesOnlyWhatTheShellWouldNotReadAsItIs)
{
    const QuotingCase& c = GetParam();
    EXPECT_EQ(QuotedForShell(wxString::FromUTF8(c.word), c.shell), wxString::FromUTF8(c.pasted));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellQuotingTable,
    ::testing::Values(
        QuotingCase{"a plain path", Shell::Posix, "/home/tech/rollout/template.txt",
                    "/home/tech/rollout/template.txt"},
        QuotingCase{"a path with spaces", Shell::Posix, "/media/USB STICK/my settings.txt",
                    "'/media/USB STICK/my settings.txt'"},
        QuotingCase{"a single quote", Shell::Posix, "/home/tech/O'Neill's.txt",
                    "'/home/tech/O'\\''Neill'\\''s.txt'"},
        QuotingCase{"what the shell would expand", Shell::Posix, "$HOME/*.txt", "'$HOME/*.txt'"},
        QuotingCase{"a letter beyond ASCII", Shell::Posix, "Łukasz.txt", "'Łukasz.txt'"},
        QuotingCase{"nothing at all", Shell::Posix, "", "''"},
        QuotingCase{"a plain Windows path", Shell::WindowsConsole, "C:\\Rollout\\template.txt",
                    "C:\\Rollout\\template.txt"},
        QuotingCase{"a Windows path with spaces", Shell::WindowsConsole,
                    "C:\\Program Files\\Marrowby\\template.txt", "\"C:\\Program Files\\Marrowby\\template.txt\""},
        QuotingCase{"what cmd or PowerShell would take for their own", Shell::WindowsConsole,
                    "C:\\Rollout\\A&B (2),v1.txt", "\"C:\\Rollout\\A&B (2),v1.txt\""},
        QuotingCase{"the console program's name", Shell::WindowsConsole, "marrowby-cli.exe",
                    "marrowby-cli.exe"}),
    CaseName());
} // namespace
