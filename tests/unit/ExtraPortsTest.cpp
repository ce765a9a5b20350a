// MARROWBY_PORTS as every platform's bridge reads it: descriptions, paths
// (a Windows path with its colon too) and the bridges' serial numbers.
#include "link/bridge/ExtraPorts.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Found by argument-dependent lookup, so at global scope; static keeps them
// out of other test files' way.
static bool operator==(const NamedPort& a, const NamedPort& b)
{
    return a.description == b.description && a.path == b.path && a.serial == b.serial;
}

static void PrintTo(const NamedPort& port, std::ostream* out)
{
    *out << '{' << port.description << ", " << port.path << ", " << port.serial << '}';
}

namespace
{
struct ParseCase
{
    const char* name;
    const char* text;
    std::vector<NamedPort> expected;
};

class ParseExtraPortsTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseExtraPortsTest, KeepsOrderAndSkipsIncompleteEntries)
{
    EXPECT_EQ(ParseExtraPorts(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ParseExtraPortsTest,
    ::testing::Values(
        ParseCase{"Nothing", "", {}},
        ParseCase{"OnePort", "Pellomarix=/dev/pts/3", {{"Pellomarix", "/dev/pts/3", ""}}},
        ParseCase{"GivenOrderKept", "B=/dev/b;A=/dev/a", {{"B", "/dev/b", ""}, {"A", "/dev/a", ""}}},
        ParseCase{"IncompleteEntriesSkipped", "A=/a;;no-equals;=/nameless;Empty=;E=/e;",
                  {{"A", "/a", ""}, {"E", "/e", ""}}},
        ParseCase{"EqualsInThePath", "A=/odd=path", {{"A", "/odd=path", ""}}},
        // Compared exactly later, so not trimmed.
        ParseCase{"PaddingKept", " Padded =/p", {{" Padded ", "/p", ""}}},
        ParseCase{"WithSerial", "Stornavelquin:FT5XK2QA=/tmp/port", {{"Stornavelquin", "/tmp/port", "FT5XK2QA"}}},
        ParseCase{"SerialAndWindowsPath", "Pellomarix:FT5XK2QA=C:\\ports\\com7",
                  {{"Pellomarix", "C:\\ports\\com7", "FT5XK2QA"}}},
        ParseCase{"ColonOnlyInThePath", "Pellomarix=C:\\ports\\com7", {{"Pellomarix", "C:\\ports\\com7", ""}}},
        ParseCase{"EmptySerialIsNone", "Pellomarix:=/p", {{"Pellomarix", "/p", ""}}},
        ParseCase{"SerialWithoutDescriptionSkipped", ":FT5XK2QA=/p;A=/a", {{"A", "/a", ""}}},
        ParseCase{"TwoUnitsOfOneModel", "PellomarixXL:A1=/one;PellomarixXL:B2=/two",
                  {{"PellomarixXL", "/one", "A1"}, {"PellomarixXL", "/two", "B2"}}}),
    CaseName());
} // namespace
