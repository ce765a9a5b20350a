// A saved journal read back: what the tool writes, in English and in German,
// comes back entry for entry; a file that is not such a journal names its
// first line that does not read and gives no entries. Also the name a journal
// is saved under.
#include "journal/JournalCsv.h"
#include "journal/JournalCsvReading.h"
#include "tests/support/CaseName.h"
#include "ui/preferences/InterfaceLanguage.h"

#include <gtest/gtest.h>
#include <wx/translation.h>

namespace
{
wxString Token(int day, unsigned code)
{
    const unsigned long stamp = 24ul << 26 | 3ul << 22 | static_cast<unsigned long>(day) << 17 |
                                10ul << 12 | 30ul << 6 | 5ul;
    return wxString::Format("00%08lX%04X", stamp, code);
}

ArrayOfJournalData DeviceEntries()
{
    ArrayOfJournalData entries;
    for (const auto& [day, code] : {std::pair{14, 0x0001u}, {15, 0x8004u}, {16, 0x8002u}})
        entries.push_back(std::make_unique<JournalData>(DeviceTypes::DevicePellomarix, Token(day, code)));
    return entries;
}

void ExpectSameEntries(const ArrayOfJournalData& read, const ArrayOfJournalData& written)
{
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i)
    {
        EXPECT_EQ(read[i]->GetEventDate(), written[i]->GetEventDate()) << i;
        EXPECT_EQ(read[i]->GetEventTime(), written[i]->GetEventTime()) << i;
        EXPECT_EQ(read[i]->GetTypeValue(), written[i]->GetTypeValue()) << i;
        EXPECT_EQ(read[i]->GetDescription(), written[i]->GetDescription()) << i;
        EXPECT_TRUE(read[i]->IsValid());
    }
}

TEST(JournalCsvReading, ReadsBackWhatTheToolWroteInEnglish)
{
    const ArrayOfJournalData written = DeviceEntries();
    const JournalCsvReading reading = ReadJournalCsv(JournalCsvText(written).utf8_string());
    EXPECT_EQ(reading.badLine, 0u) << reading.badText;
    ExpectSameEntries(reading.entries, written);
}

// Saved at one site in German, opened at another in English: the file keeps
// its German texts, and its types read as types.
TEST(JournalCsvReading, ReadsAJournalSavedInGermanInAnEnglishWindow)
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(MARROWBY_BUILD_LOCALE_DIR);
    ASSERT_TRUE(UseInterfaceLanguage(wxLANGUAGE_GERMAN));
    const ArrayOfJournalData written = DeviceEntries();
    const std::string file = JournalCsvText(written).utf8_string();
    UseInterfaceLanguage(wxLANGUAGE_ENGLISH);

    const JournalCsvReading reading = ReadJournalCsv(file);
    EXPECT_EQ(reading.badLine, 0u) << reading.badText;
    ExpectSameEntries(reading.entries, written);
    ASSERT_EQ(reading.entries.size(), 3u);
    EXPECT_EQ(reading.entries[2]->GetDescription(), wxString::FromUTF8("HEM-Störung"));
    EXPECT_EQ(reading.entries[2]->GetTypeValue(), JournalError);
}

constexpr char kHeader[] = "\"Date\",\"Time\",\"Event-Type\",\"Description\"\r\n";
constexpr char kGermanHeader[] = "\"Datum\",\"Uhrzeit\",\"Ereignistyp\",\"Beschreibung\"\r\n";
constexpr char kLine[] = "\"03/15/24\",\"10:30:05\",\"Error\",\"Under Voltage\"\r\n";

struct FileCase
{
    const char* name;
    std::string bytes;
    size_t badLine;     // 0: reads
    size_t entries;     // when it reads
    const char* shown;  // what the refusal shows of the line (UTF-8)
};

void PrintTo(const FileCase& c, std::ostream* out)
{
    *out << c.name;
}

class JournalCsvFiles : public ::testing::TestWithParam<FileCase>
{
};

TEST_P(JournalCsvFiles, ReadWholeOrNameTheFirstLineThatDoesNotRead)
{
    const FileCase& c = GetParam();
    const JournalCsvReading reading = ReadJournalCsv(c.bytes);
    EXPECT_EQ(reading.badLine, c.badLine);
    EXPECT_EQ(reading.entries.size(), c.badLine ? 0u : c.entries) << "all or nothing";
    EXPECT_EQ(reading.badText, wxString::FromUTF8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalCsvFiles,
    ::testing::Values(
        FileCase{"an empty list saved", kHeader, 0, 0, ""},
        FileCase{"two entries", std::string(kHeader) + kLine + kLine, 0, 2, ""},
        FileCase{"line feeds alone and no last line end",
                 "\"Date\",\"Time\",\"Event-Type\",\"Description\"\n\"d\",\"t\",\"Info\",\"Armed\"", 0, 1, ""},
        FileCase{"a byte order mark and blank lines at the end",
                 "\xEF\xBB\xBF" + std::string(kHeader) + kLine + "\r\n\r\n", 0, 1, ""},
        FileCase{"a German list", std::string(kGermanHeader) + "\"15.03.24\",\"10:30:05\",\"Warnung\",\"Fluidstand niedrig\"\r\n",
                 0, 1, ""},
        FileCase{"an empty file", "", 1, 0, ""},
        FileCase{"another program's header",
                 "\"Date\",\"Time\",\"Type\",\"Description\"\r\n" + std::string(kLine), 1, 0,
                 "\"Date\",\"Time\",\"Type\",\"Description\""},
        FileCase{"semicolons under a header with commas", std::string(kHeader) + "\"03/15/24\";\"10:30:05\";\"Error\";\"Under Voltage\"\r\n",
                 2, 0, "\"03/15/24\";\"10:30:05\";\"Error\";\"Under Voltage\""},
        FileCase{"a quote left open", "Date;Time;Event-Type;Description\r\n03/15/24;10:30:05;Info;\"Armed\r\n",
                 2, 0, "03/15/24;10:30:05;Info;\"Armed"},
        FileCase{"text after a closing quote", "Date;Time;Event-Type;Description\r\n03/15/24;10:30:05;Info;\"Armed\"x\r\n",
                 2, 0, "03/15/24;10:30:05;Info;\"Armed\"x"},
        FileCase{"a fifth field with text", "Date,Time,Event-Type,Description\r\n03/15/24,10:30:05,Info,Armed,note\r\n",
                 2, 0, "03/15/24,10:30:05,Info,Armed,note"},
        FileCase{"a line cut short", std::string(kHeader) + kLine + "\"03/15/24\",\"10:3\r\n", 3, 0,
                 "\"03/15/24\",\"10:3"},
        FileCase{"three fields", std::string(kHeader) + "\"03/15/24\",\"10:30:05\",\"Error\"\r\n", 2, 0,
                 "\"03/15/24\",\"10:30:05\",\"Error\""},
        FileCase{"an English type under a German header", std::string(kGermanHeader) + kLine, 2, 0,
                 "\"03/15/24\",\"10:30:05\",\"Error\",\"Under Voltage\""},
        FileCase{"an empty date", std::string(kHeader) + "\"\",\"10:30:05\",\"Error\",\"Under Voltage\"\r\n", 2, 0,
                 "\"\",\"10:30:05\",\"Error\",\"Under Voltage\""},
        FileCase{"a blank line between entries", std::string(kHeader) + kLine + "\r\n" + kLine, 3, 0, ""},
        FileCase{"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), 1, 0, "\xE2\x80\xB0PNG"}),
    CaseName());

// Nothing inside a field is escaped when the tool writes it, so a description
// keeps every quote and comma it had.
TEST(JournalCsvReading, ADescriptionKeepsItsQuotesAndCommas)
{
    ArrayOfJournalData written;
    written.push_back(std::make_unique<JournalData>(JournalWarning, "03/15/24", "10:30:05",
                                                    "Fluid \"B\",\"C\" low, \"quoted\""));
    const JournalCsvReading reading = ReadJournalCsv(JournalCsvText(written).utf8_string());
    ExpectSameEntries(reading.entries, written);
}

// A journal opened in a spreadsheet and saved again: the spreadsheet drops
// the quotes, or puts semicolons between the fields as a German one does,
// quotes only a field that needs it and doubles the quotes inside, may add
// empty columns, and a German one writes its Windows code page. Each entry
// still reads as it was.
struct ResavedCase
{
    const char* name;
    std::string bytes;
    const char* date;
    const char* description; // UTF-8
    JournalEntryType type;
};

void PrintTo(const ResavedCase& c, std::ostream* out)
{
    *out << c.name;
}

class JournalResavedBySpreadsheet : public ::testing::TestWithParam<ResavedCase>
{
};

TEST_P(JournalResavedBySpreadsheet, ReadsEveryEntry)
{
    const ResavedCase& c = GetParam();
    const JournalCsvReading reading = ReadJournalCsv(c.bytes);
    EXPECT_EQ(reading.badLine, 0u) << reading.badText;
    ASSERT_EQ(reading.entries.size(), 2u);
    for (const auto& entry : reading.entries)
    {
        EXPECT_EQ(entry->GetEventDate(), c.date);
        EXPECT_EQ(entry->GetEventTime(), "10:30:05");
        EXPECT_EQ(entry->GetDescription(), wxString::FromUTF8(c.description));
        EXPECT_EQ(entry->GetTypeValue(), c.type);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalResavedBySpreadsheet,
    ::testing::Values(
        ResavedCase{"commas without quotes",
                    "Date,Time,Event-Type,Description\n03/15/24,10:30:05,Error,Under Voltage\n"
                    "03/15/24,10:30:05,Error,Under Voltage\n",
                    "03/15/24", "Under Voltage", JournalError},
        ResavedCase{"a German spreadsheet's semicolons in Windows-1252",
                    "Datum;Uhrzeit;Ereignistyp;Beschreibung\r\n15.03.2024;10:30:05;Warnung;F\xFCllstand niedrig\r\n"
                    "15.03.2024;10:30:05;Warnung;F\xFCllstand niedrig\r\n",
                    "15.03.2024", "F\xC3\xBCllstand niedrig", JournalWarning},
        ResavedCase{"semicolons in UTF-8 with a byte order mark",
                    "\xEF\xBB\xBF\"Datum\";\"Uhrzeit\";\"Ereignistyp\";\"Beschreibung\"\r\n"
                    "\"15.03.24\";\"10:30:05\";\"Info\";\"Z\xC3\xBCndung\"\r\n15.03.24;10:30:05;Info;Z\xC3\xBCndung\r\n",
                    "15.03.24", "Z\xC3\xBCndung", JournalInfo},
        ResavedCase{"a separator and doubled quotes inside quotes",
                    "Date;Time;Event-Type;Description\r\n03/15/24;10:30:05;Info;\"say \"\"hi\"\"; twice\"\r\n"
                    "03/15/24;\"10:30:05\";Info;\"say \"\"hi\"\"; twice\"\r\n",
                    "03/15/24", "say \"hi\"; twice", JournalInfo},
        ResavedCase{"empty columns after the four",
                    "Date,Time,Event-Type,Description,,\r\n03/15/24,10:30:05,Info,Armed,,\r\n"
                    "03/15/24,10:30:05,Info,Armed, ,\r\n",
                    "03/15/24", "Armed", JournalInfo},
        ResavedCase{"tabs", "Date\tTime\tEvent-Type\tDescription\n03/15/24\t10:30:05\tInfo\tArmed\n"
                            "03/15/24\t10:30:05\tInfo\tArmed\n",
                    "03/15/24", "Armed", JournalInfo}),
    CaseName());

TEST(JournalCsvReading, ShowsTheBeginningOfALongLineThatDoesNotRead)
{
    const JournalCsvReading reading = ReadJournalCsv(std::string(kHeader) + std::string(500, 'x'));
    EXPECT_EQ(reading.badLine, 2u);
    EXPECT_EQ(reading.badText, wxString(80, 'x') + wxString::FromUTF8("…"));
}

struct NameCase
{
    const char* name;
    const char* typed;
    const char* saved;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.name;
}

class JournalSaveName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(JournalSaveName, GetsCsvOnlyWithoutAnExtension)
{
    EXPECT_EQ(WithCsvExtension(GetParam().typed), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalSaveName,
    ::testing::Values(NameCase{"no extension", "/site/nc-journal", "/site/nc-journal.csv"},
                      NameCase{"csv kept", "/site/nc-journal.csv", "/site/nc-journal.csv"},
                      NameCase{"capital CSV kept", "/site/NC.CSV", "/site/NC.CSV"},
                      NameCase{"another extension kept", "/site/nc-journal.txt", "/site/nc-journal.txt"},
                      NameCase{"a dotted folder is no extension", "/site.d/nc-journal", "/site.d/nc-journal.csv"},
                      NameCase{"a hidden name has none", "/site/.journal", "/site/.journal.csv"}),
    CaseName());

TEST(JournalSaveName, OfferedNameSaysTheModelAndTheDay)
{
    const wxDateTime day(16, wxDateTime::Dec, 2026);
    EXPECT_EQ(OfferedJournalFileName(DeviceTypes::DevicePellomarixXL, day), "PellomarixXL-journal-2026-12-16.csv");
    EXPECT_EQ(OfferedJournalFileName(DeviceTypes::DeviceStornavelquin, day), "Stornavelquin-journal-2026-12-16.csv");
    EXPECT_EQ(OfferedJournalFileName(DeviceTypes::DeviceNone, day), "journal-2026-12-16.csv");
}
} // namespace
