#include "link/LineCutter.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
struct CutCase
{
    const char* name;
    const char* received;
    std::vector<std::pair<const char*, const char*>> lines; // key, value
    const char* left; // what stays in the buffer after all cuts
};

void PrintTo(const CutCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineCutterTable : public ::testing::TestWithParam<CutCase>
{
};

TEST_P(LineCutterTable, CutsLinesOneAtATime)
{
    const CutCase& c = GetParam();
    wxString buffer = c.received;
    ReceivedLine line;
    for (const auto& [key, value] : c.lines)
    {
        ASSERT_TRUE(CutLine(buffer, line)) << c.name;
        EXPECT_EQ(line.key, key) << c.name;
        EXPECT_EQ(line.value, value) << c.name;
    }
    EXPECT_FALSE(CutLine(buffer, line)) << c.name;
    EXPECT_EQ(buffer, c.left) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineCutterTable,
    ::testing::Values(
        CutCase{"leading blanks of the value stay", "ID 42\r\n", {{"ID", " 42"}}, ""},
        CutCase{"trailing white space goes", "RI5 \t\r\n", {{"RI", "5"}}, ""},
        CutCase{"incomplete line waits", "RI5\r", {}, "RI5\r"},
        CutCase{"two lines, one per cut", "RI5\r\nRO3\r\n", {{"RI", "5"}, {"RO", "3"}}, ""},
        CutCase{"empty lines vanish", "\r\n\r\n", {}, ""},
        CutCase{"a lone LF belongs to the value", "RI5\nX\r\n", {{"RI", "5\nX"}}, ""},
        CutCase{"a lone CR belongs to the value", "RI5\rX\r\n", {{"RI", "5\rX"}}, ""},
        CutCase{"one-character line gives its CR to the key", "X\r\n", {{"X\r", ""}}, ""},
        CutCase{"one-character line leaves the next line whole", "X\r\nRI5\r\n", {{"X\r", ""}, {"RI", "5"}}, ""},
        CutCase{"one-character line leaves a begun line waiting", "X\r\nRI", {{"X\r", ""}}, "RI"},
        CutCase{"unknown key is still a line", "XYhello\r\n", {{"XY", "hello"}}, ""},
        CutCase{"rest waits for its line end", "RI5\r\nRO", {{"RI", "5"}}, "RO"}),
    CaseName());
} // namespace
