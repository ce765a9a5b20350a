// Which entries the Journal page shows for a choice of types and a search,
// and the counts above the list, whatever is shown.
#include "journal/JournalFilter.h"
#include "tests/support/CaseName.h"
#include "ui/preferences/InterfaceLanguage.h"

#include <gtest/gtest.h>
#include <wx/translation.h>

namespace
{
ArrayOfJournalData Entries()
{
    const std::pair<JournalEntryType, const char*> entries[] = {
        {JournalInfo, "Armed"},
        {JournalWarning, "Low fluid level detected"},
        {JournalError, "Under Voltage"},
        {JournalError, "Pump Error"},
        {JournalInfo, "Disarmed"},
        {JournalError, "HEM-St\xC3\xB6rung"}, // as a German journal file holds it
    };
    ArrayOfJournalData list;
    for (const auto& [type, description] : entries)
        list.push_back(std::make_unique<JournalData>(type, "15.03.2024", "10:30:05",
                                                     wxString::FromUTF8(description)));
    return list;
}

struct FilterCase
{
    const char* name;
    bool info, warnings, errors;
    const char* search; // UTF-8
    std::vector<unsigned> shown;
};

void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << c.name;
}

class JournalFilterTable : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(JournalFilterTable, ShowsTheMatchingEntriesInTheirOrderAndCountsThemAll)
{
    const FilterCase& c = GetParam();
    JournalFilter filter;
    filter.showType[JournalInfo] = c.info;
    filter.showType[JournalWarning] = c.warnings;
    filter.showType[JournalError] = c.errors;
    filter.search = wxString::FromUTF8(c.search);
    const JournalSelection selection = SelectJournalEntries(Entries(), filter);
    EXPECT_EQ(selection.shown, c.shown);
    EXPECT_EQ(selection.entries, 6u);
    EXPECT_EQ(selection.errors, 3u);
    EXPECT_EQ(selection.warnings, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalFilterTable,
    ::testing::Values(
        FilterCase{"everything", true, true, true, "", {0, 1, 2, 3, 4, 5}},
        FilterCase{"errors only", false, false, true, "", {2, 3, 5}},
        FilterCase{"warnings and errors", false, true, true, "", {1, 2, 3, 5}},
        FilterCase{"no type at all", false, false, false, "", {}},
        FilterCase{"search ignores case and finds inside words", true, true, true, "ARMED", {0, 4}},
        FilterCase{"blanks around the search do not count", true, true, true, "  pump ", {3}},
        FilterCase{"blanks inside the search do", true, true, true, "r e", {}},
        FilterCase{"umlauts are matched without regard to case", true, true, true,
                   "ST\xC3\x96RUNG", {5}},
        FilterCase{"search within the types switched on", true, true, false, "e", {0, 1, 4}},
        FilterCase{"search that finds nothing", true, true, true, "battery", {}}),
    CaseName());

TEST(JournalFilter, AnEmptyJournalShowsNothingAndCountsNothing)
{
    const JournalSelection selection = SelectJournalEntries(ArrayOfJournalData(), JournalFilter());
    EXPECT_TRUE(selection.shown.empty());
    EXPECT_EQ(JournalCountsText(selection), "0 entries: 0 errors, 0 warnings; 0 shown");
}

TEST(JournalCounts, GroupThousandsAndSpeakTheLanguageInUse)
{
    for (const auto& [number, grouped] : std::vector<std::pair<size_t, const char*>>{
             {0, "0"}, {999, "999"}, {1000, "1,000"}, {4210, "4,210"}, {1234567, "1,234,567"}})
        EXPECT_EQ(GroupedNumber(number, ","), grouped);

    JournalSelection selection;
    selection.entries = 4210;
    selection.errors = 12;
    selection.warnings = 57;
    selection.shown.resize(69);
    EXPECT_EQ(JournalCountsText(selection), "4,210 entries: 12 errors, 57 warnings; 69 shown");
    JournalSelection one;
    one.entries = one.errors = 1;
    one.shown.resize(1);
    EXPECT_EQ(JournalCountsText(one), "1 entry: 1 error, 0 warnings; 1 shown");

    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(MARROWBY_BUILD_LOCALE_DIR);
    ASSERT_TRUE(UseInterfaceLanguage(wxLANGUAGE_GERMAN));
    const wxString german = JournalCountsText(selection), germanOne = JournalCountsText(one);
    UseInterfaceLanguage(wxLANGUAGE_ENGLISH);
    EXPECT_EQ(german, wxString::FromUTF8("4.210 Einträge: 12 Fehler, 57 Warnungen; 69 angezeigt"));
    EXPECT_EQ(germanOne, wxString::FromUTF8("1 Eintrag: 1 Fehler, 0 Warnungen; 1 angezeigt"));
}
} // namespace
