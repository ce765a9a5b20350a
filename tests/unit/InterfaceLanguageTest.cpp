// Which language a stored choice asks for, and that the German catalogue
// reaches every text once it is loaded: the fixed tables and the journal's
// texts, which exist before the program chooses its language, included.
#include "journal/JournalCsv.h"
#include "link/RequestText.h"
#include "settings/SettingsComparison.h"
#include "settings/SettingsFile.h"
#include "tests/support/CaseName.h"
#include "ui/controls/FixedTables.h"
#include "ui/preferences/InterfaceLanguage.h"

#include <gtest/gtest.h>
#include <wx/stockitem.h>
#include <wx/translation.h>

namespace
{
struct StoredCase
{
    const char* name;
    wxString stored;
    wxLanguage expected;
};

void PrintTo(const StoredCase& c, std::ostream* out)
{
    *out << c.name;
}

class StoredLanguageTable : public ::testing::TestWithParam<StoredCase>
{
};

TEST_P(StoredLanguageTable, GivesTheCatalogueLanguage)
{
    EXPECT_EQ(CatalogueLanguage(GetParam().stored), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLanguageTable,
    ::testing::Values(
        StoredCase{"German", wxString::Format("%d", wxLANGUAGE_GERMAN), wxLANGUAGE_GERMAN},
        StoredCase{"English", wxString::Format("%d", wxLANGUAGE_ENGLISH), wxLANGUAGE_ENGLISH},
        StoredCase{"an older settings file's number", "57", wxLANGUAGE_ENGLISH},
        StoredCase{"nothing chosen yet", "", wxLANGUAGE_ENGLISH},
        StoredCase{"not a number", "abc", wxLANGUAGE_ENGLISH},
        StoredCase{"German's number with more after it", wxString::Format("%dx", wxLANGUAGE_GERMAN),
                   wxLANGUAGE_ENGLISH}),
    CaseName());

// A token as the device packs it: 15 March 2024, 10:30:05, the given code.
wxString Token(unsigned code)
{
    const unsigned long stamp = 24ul << 26 | 3ul << 22 | 15ul << 17 | 10ul << 12 | 30ul << 6 | 5ul;
    return wxString::Format("00%08lX%04X", stamp, code);
}

class GermanCatalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test programs do not sit beside the catalogue as the tool does.
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(MARROWBY_BUILD_LOCALE_DIR);
        ASSERT_TRUE(UseInterfaceLanguage(wxLANGUAGE_GERMAN));
    }
    void TearDown() override { UseInterfaceLanguage(wxLANGUAGE_ENGLISH); }
};

TEST_F(GermanCatalogue, TranslatesTheToolsTextsAndTheToolkitsStockLabels)
{
    EXPECT_EQ(_("Settings"), "Einstellungen");
    EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS), "Abbrechen");

    UseInterfaceLanguage(wxLANGUAGE_ENGLISH);
    EXPECT_EQ(_("Settings"), "Settings");
    EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS), "Cancel");
}

TEST_F(GermanCatalogue, ReachesTheTablesBuiltBeforeTheLanguageWasChosen)
{
    EXPECT_EQ(HourChoices[13], "13:00 Uhr");
    EXPECT_EQ(HourChoices.Translated()[0], "0:00 Uhr");
    EXPECT_EQ(DayChoices[21], "22.");
    EXPECT_EQ(WeekDayChoices[6], "Sonntag");
    EXPECT_EQ(ModeChoices[3], "Orrisbind-Betrieb");
    EXPECT_TRUE(BatteryWarnings[2].StartsWith("Achtung!\n")) << BatteryWarnings[2];
}

// The settings file goes from technician to technician: its comments are
// English whatever the window speaks, while the comparison speaks the window's.
TEST_F(GermanCatalogue, SettingsFileCommentsStayEnglishWhileTheComparisonIsGerman)
{
    DeviceSettings settings;
    settings.TakeIdentification(DeviceTypes::DeviceStornavelquin, "Stornavelquin v. 2.3");
    settings.values.fill(0);
    settings.values[SettingBatteryInterval] = BatteryIntervalWeekly;
    settings.values[SettingBatteryHour] = 7;
    settings.values[SettingBatteryWeekday] = 1;
    const wxString text = SettingsFileText(settings, wxDateTime(1, wxDateTime::Jan, 2025));
    EXPECT_NE(text.Find("\n# battery test schedule: weekly, Monday, 7:00 AM\n"), wxNOT_FOUND) << text;

    const std::vector<ComparisonLine> lines = ComparisonLines(
        DeviceTypes::DeviceStornavelquin, {{SettingBatteryWeekday, 0, 1, true}});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].device, "Sonntag");
    EXPECT_EQ(lines[0].file, "Montag");
}

// The journal looks each description up once; a change of language must not
// leave it answering from what it looked up before.
TEST_F(GermanCatalogue, JournalTextsFollowTheLanguageInUse)
{
    ArrayOfJournalData entries;
    entries.push_back(std::make_unique<JournalData>(DeviceTypes::DevicePellomarix, Token(0x8004)));
    EXPECT_EQ(entries[0]->GetDescription(), "Fluidstand niedrig");
    const wxString csv = JournalCsvText(entries);
    EXPECT_TRUE(csv.StartsWith("\"Datum\",\"Uhrzeit\",\"Ereignistyp\",\"Beschreibung\"\r\n")) << csv;
    EXPECT_TRUE(csv.Contains("\",\"Warnung\",\"Fluidstand niedrig\"\r\n")) << csv;

    UseInterfaceLanguage(wxLANGUAGE_ENGLISH);
    const JournalData english(DeviceTypes::DevicePellomarix, Token(0x8004));
    EXPECT_EQ(english.GetDescription(), "Low fluid level detected");
    EXPECT_TRUE(JournalCsvText(entries).Contains("\",\"Warning\",")) << JournalCsvText(entries);
}
} // namespace
