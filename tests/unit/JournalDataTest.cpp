// One journal token decoded: the date, time, type and text it gives, what an
// out-of-range field or an unknown code does, that a malformed token or an
// impossible date never yields a date that does not exist, and the date as a
// German reads it.
#include "journal/JournalCsv.h"
#include "journal/JournalData.h"
#include "tests/support/ExpectedEventCodes.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{
// A token as the device packs it; fields are not checked, so any value fits.
wxString Token(int year, int month, int day, int hour, int minute, int second, unsigned code)
{
    const unsigned long stamp = static_cast<unsigned long>(year - 2000) << 26 |
                                static_cast<unsigned long>(month) << 22 |
                                static_cast<unsigned long>(day) << 17 |
                                static_cast<unsigned long>(hour) << 12 |
                                static_cast<unsigned long>(minute) << 6 | static_cast<unsigned long>(second);
    return wxString::Format("00%08lX%04X", stamp, code);
}

const wxDateTime kToday(10, wxDateTime::Jun, 2025);

struct TokenCase
{
    const char* name;
    DeviceType model;
    wxString token;
    wxDateTime expected; // the entry's moment
    bool valid;
    bool hasError;
    const char* description;
    JournalEntryType type;
};

class JournalTokenTable : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(JournalTokenTable, DecodesTheToken)
{
    const TokenCase& c = GetParam();
    const JournalData entry(c.model, c.token, kToday);
    EXPECT_EQ(entry.GetEventDateTime(), c.expected)
        << entry.GetEventDateTime().FormatISOCombined() << " for " << c.token;
    EXPECT_EQ(entry.IsValid(), c.valid) << "kept in the journal";
    EXPECT_EQ(entry.HasError(), c.hasError);
    EXPECT_EQ(entry.GetDescription(), c.description);
    EXPECT_EQ(entry.GetTypeValue(), c.type);
    EXPECT_EQ(entry.GetEventDate(), c.expected.Format("%x"));
    EXPECT_EQ(entry.GetEventTime(), c.expected.Format("%X"));
}

constexpr DeviceType kVehicle = DeviceTypes::DevicePellomarix;
constexpr DeviceType kBuilding = DeviceTypes::DeviceStornavelquin;

wxDateTime At(int day, wxDateTime::Month month, int year, int hour = 0, int minute = 0, int second = 0)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year,
                      static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalTokenTable,
    ::testing::Values(
        TokenCase{"device_example", kVehicle, "0160DEA7850003", At(15, wxDateTime::Mar, 2024, 10, 30, 5),
                  true, false, "Disarmed", JournalInfo},
        TokenCase{"lower_case_and_a_tail", kVehicle, "0060dea7858001xyz", At(15, wxDateTime::Mar, 2024, 10, 30, 5),
                  true, false, "Under Voltage", JournalError},
        TokenCase{"trigger_on_a_vehicle", kVehicle, Token(2024, 3, 15, 1, 2, 3, 0x0006),
                  At(15, wxDateTime::Mar, 2024, 1, 2, 3), true, false, "Trigger P active", JournalInfo},
        TokenCase{"trigger_on_the_building", kBuilding, Token(2024, 3, 15, 1, 2, 3, 0x0006),
                  At(15, wxDateTime::Mar, 2024, 1, 2, 3), true, false, "Trigger 1 active", JournalInfo},
        TokenCase{"second_trigger_on_the_building", kBuilding, Token(2024, 3, 15, 1, 2, 3, 0x0007),
                  At(15, wxDateTime::Mar, 2024, 1, 2, 3), true, false, "Trigger 2 active", JournalInfo},
        TokenCase{"warning", kVehicle, Token(2063, 12, 31, 23, 59, 59, 0x800A),
                  At(31, wxDateTime::Dec, 2063, 23, 59, 59), true, false, "Service finished", JournalWarning},
        TokenCase{"day_too_large_keeps_todays", kVehicle, Token(2024, 2, 30, 8, 0, 0, 0x0001),
                  At(10, wxDateTime::Feb, 2024, 8), true, true, "Armed", JournalInfo},
        TokenCase{"day_zero_keeps_todays", kVehicle, Token(2024, 4, 0, 8, 0, 0, 0x0001),
                  At(10, wxDateTime::Apr, 2024, 8), true, true, "Armed", JournalInfo},
        TokenCase{"month_zero_keeps_month_and_day", kVehicle, Token(2021, 0, 5, 8, 0, 0, 0x0001),
                  At(10, wxDateTime::Jun, 2021, 8), true, true, "Armed", JournalInfo},
        TokenCase{"month_13_keeps_month_and_day", kVehicle, Token(2021, 13, 5, 8, 0, 0, 0x0001),
                  At(10, wxDateTime::Jun, 2021, 8), true, true, "Armed", JournalInfo},
        TokenCase{"hour_24", kVehicle, Token(2024, 3, 15, 24, 30, 5, 0x0003),
                  At(15, wxDateTime::Mar, 2024, 0, 30, 5), true, true, "Disarmed", JournalInfo},
        TokenCase{"minute_and_second_60", kVehicle, Token(2024, 3, 15, 10, 60, 60, 0x0003),
                  At(15, wxDateTime::Mar, 2024, 10), true, true, "Disarmed", JournalInfo},
        TokenCase{"leap_day_of_a_leap_year", kVehicle, Token(2024, 2, 29, 12, 0, 0, 0x000A),
                  At(29, wxDateTime::Feb, 2024, 12), true, false, "Powered up", JournalInfo},
        TokenCase{"leap_day_of_a_common_year", kVehicle, Token(2023, 2, 29, 12, 0, 0, 0x000A),
                  At(28, wxDateTime::Feb, 2023, 12), true, true, "Powered up", JournalInfo},
        TokenCase{"unknown_code_0000", kVehicle, Token(2024, 3, 15, 1, 2, 3, 0x0000),
                  At(15, wxDateTime::Mar, 2024, 1, 2, 3), true, true, "unknown event (code 0x0000)", JournalInfo},
        TokenCase{"unknown_code_0013", kBuilding, Token(2024, 3, 15, 1, 2, 3, 0x0013),
                  At(15, wxDateTime::Mar, 2024, 1, 2, 3), true, true, "unknown event (code 0x0013)", JournalInfo},
        TokenCase{"unknown_code_7FFF_below_the_faults", kVehicle, Token(2024, 3, 15, 1, 2, 3, 0x7fff),
                  At(15, wxDateTime::Mar, 2024, 1, 2, 3), true, true, "unknown event (code 0x7FFF)", JournalInfo},
        TokenCase{"unknown_code_8000_among_the_faults", kVehicle, Token(2024, 3, 15, 1, 2, 3, 0x8000),
                  At(15, wxDateTime::Mar, 2024, 1, 2, 3), true, true, "unknown event (code 0x8000)", JournalWarning},
        TokenCase{"unknown_code_8005", kVehicle, Token(2024, 3, 15, 1, 2, 3, 0x8005),
                  At(15, wxDateTime::Mar, 2024, 1, 2, 3), true, true, "unknown event (code 0x8005)", JournalWarning},
        TokenCase{"unknown_code_FFFF_with_a_bad_month", kVehicle, Token(2024, 13, 15, 1, 2, 3, 0xffff),
                  At(10, wxDateTime::Jun, 2024, 1, 2, 3), true, true, "unknown event (code 0xFFFF)", JournalWarning},
        TokenCase{"too_short", kVehicle, "0160DEA785000", kToday, false, true, "", JournalInfo},
        TokenCase{"not_hexadecimal", kVehicle, "0160DEA7850G03", kToday, false, true, "", JournalInfo},
        TokenCase{"sign_in_the_stamp", kVehicle, "00-0DEA7850003", kToday, false, true, "", JournalInfo},
        TokenCase{"empty", kVehicle, "", kToday, false, true, "", JournalInfo}),
    [](const auto& info) { return std::string(info.param.name); });

// All 27 codes, read on each kind of model, against the expectation written
// out in the test support rather than the tool's own table.
class EventCodeTable : public ::testing::TestWithParam<ExpectedEvent>
{
};

TEST_P(EventCodeTable, GivesItsTextAndTypeOnBothKindsOfModel)
{
    const ExpectedEvent& e = GetParam();
    for (const auto& [model, text] : {std::pair{kVehicle, e.vehicleText}, std::pair{kBuilding, e.buildingText},
                                      std::pair{DeviceTypes::DevicePellomarixXL, e.vehicleText}})
    {
        const JournalData entry(model, Token(2024, 3, 15, 1, 2, 3, e.code), kToday);
        SCOPED_TRACE(static_cast<int>(model));
        EXPECT_TRUE(entry.IsValid());
        EXPECT_TRUE(entry.IsKnownEvent());
        EXPECT_FALSE(entry.HasError());
        EXPECT_EQ(entry.GetDescription(), text);
        EXPECT_STREQ(JournalEntryTypeDesc[entry.GetTypeValue()], e.typeName);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, EventCodeTable, ::testing::ValuesIn(kExpectedEvents),
                         [](const auto& info) { return wxString::Format("%04X", info.param.code).ToStdString(); });

TEST(JournalToken, TodaysDayBeyondTheMonthTakesItsLastDay)
{
    // Kept on the 31st, a bad day in April lands on the 30th.
    const JournalData entry(kVehicle, Token(2024, 4, 0, 8, 0, 0, 0x0001), At(31, wxDateTime::Jan, 2025));
    EXPECT_EQ(entry.GetEventDateTime(), At(30, wxDateTime::Apr, 2024, 8));
    EXPECT_TRUE(entry.HasError());
    // A good token gives the same entry whatever day it is decoded on.
    const wxString good = Token(2024, 3, 15, 1, 2, 3, 0x0003);
    EXPECT_EQ(JournalData(kVehicle, good, kToday).GetEventDateTime(),
              JournalData(kVehicle, good, At(29, wxDateTime::Feb, 2028)).GetEventDateTime());
}

// In a German window the C library's 12/10/26 would read as the 12th of
// October: the date is written as a German writes it, from the system's German
// locale where there is one (it writes the same), from the tool's own form
// where there is none.
TEST(JournalToken, AGermanWindowWritesTheDayFirst)
{
    const JournalData entry(kVehicle, Token(2026, 12, 10, 14, 5, 9, 0x0001), kToday,
                            MomentFormatFor(wxLANGUAGE_GERMAN));
    EXPECT_EQ(entry.GetEventDate(), "10.12.2026");
    EXPECT_EQ(entry.GetEventTime(), "14:05:09");
    const JournalData english(kVehicle, Token(2026, 12, 10, 14, 5, 9, 0x0001), kToday,
                              MomentFormatFor(wxLANGUAGE_ENGLISH));
    EXPECT_EQ(english.GetEventDate(), At(10, wxDateTime::Dec, 2026).Format("%x")) << "as before";
}

TEST(JournalCsv, EmptyListIsTheHeaderLineAlone)
{
    EXPECT_EQ(JournalCsvText({}), "\"Date\",\"Time\",\"Event-Type\",\"Description\"\r\n");
}

TEST(JournalCsv, EachEntryIsOneQuotedLineWithItsTypeName)
{
    ArrayOfJournalData entries;
    entries.push_back(std::make_unique<JournalData>(kVehicle, Token(2024, 3, 15, 10, 30, 5, 0x8001)));
    entries.push_back(std::make_unique<JournalData>(kVehicle, Token(2024, 3, 16, 7, 0, 0, 0x8004)));
    entries.back()->SetDescription("say \"hi\", twice"); // kept as it is, unescaped
    const wxString first = At(15, wxDateTime::Mar, 2024, 10, 30, 5).Format("\"%x\",\"%X\"");
    const wxString second = At(16, wxDateTime::Mar, 2024, 7).Format("\"%x\",\"%X\"");
    EXPECT_EQ(JournalCsvText(entries), "\"Date\",\"Time\",\"Event-Type\",\"Description\"\r\n" + first +
                                           ",\"Error\",\"Under Voltage\"\r\n" + second +
                                           ",\"Warning\",\"say \"hi\", twice\"\r\n");
}
} // namespace
