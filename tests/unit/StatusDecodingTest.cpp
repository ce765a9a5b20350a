#include "device/StatusDecoding.h"

#include <gtest/gtest.h>

namespace
{
using Models = DeviceTypes;
}

TEST(StatusDecoding, WholeTextConversions)
{
    EXPECT_EQ(std::optional<long long>(150), ParseDecimal("150"));
    EXPECT_EQ(std::optional<long long>(-1), ParseDecimal("-1"));
    EXPECT_EQ(std::optional<long long>(30), ParseHex("1E"));
    EXPECT_EQ(std::optional<long long>(0x21), ParseHex("21"));
    EXPECT_EQ(std::optional<long long>(4294967295LL), ParseHex("FFFFFFFF"));
    for (const char* bad : {"", "12a", "1.5", "abc", "99999999999999999999"})
        EXPECT_FALSE(ParseDecimal(bad).has_value()) << bad;
    for (const char* bad : {"", "1G", "0x", "-"})
        EXPECT_FALSE(ParseHex(bad).has_value()) << bad;
}

TEST(StatusDecoding, FaultTextPerModel)
{
    struct Case
    {
        DeviceType model;
        long long bits;
        const char* text;
    };
    const Case cases[] = {
        {Models::DeviceStornavelquin, 0, "no actual error detected"},
        {Models::DevicePellomarixXL, 0, "no actual error detected"},
        {Models::DeviceNone, 0, "no actual error detected"},
        {Models::DeviceStornavelquin, 0x21, "low battery voltage detected; bad battery detected; "},
        {Models::DeviceStornavelquin, 0x1E,
         "mains failure; low fluid level detected; sabotage detected; HEM fault detected; "},
        {Models::DevicePellomarixXL, 0x18, "HEM fault detected; HEM fault detected; "},
        {Models::DevicePellomarixXL, 0x07,
         "sabotage detected; low battery voltage detected; low fluid level detected; "},
        {Models::DevicePellomarix, 0x07,
         "low fluid level detected; HEM fault detected; low battery voltage detected; "},
        // Bits a model does not name add nothing, and do not count as "no error".
        {Models::DevicePellomarix, 0x38, ""},
        {Models::DevicePellomarixXL, 0x20, ""},
        {Models::DeviceStornavelquin, 0x40, ""},
        {Models::DeviceNone, 0x02, "HEM fault detected; "},
        {DeviceType(2), 0x01, "low fluid level detected; "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxString(c.text), FaultText(c.model, c.bits)) << "model " << c.model << ", bits " << c.bits;
}

TEST(StatusDecoding, FirmwareRule)
{
    using G = FirmwareGeneration;
    struct Case
    {
        DeviceType model;
        const char* identification;
        G expected;
    };
    const Case cases[] = {
        {Models::DevicePellomarix, "Pellomarix v. 1.0", G::Early},
        {Models::DevicePellomarix, "Pellomarix v. 1.2", G::Current},
        {Models::DevicePellomarix, "  Pellomarix   v.    1.0   ", G::Early},
        {Models::DevicePellomarix, "Pellomarix v. 1.0b", G::Current},
        {Models::DevicePellomarix, "Pellomarix v.", G::Current}, // no version after "v."
        {Models::DevicePellomarix, "Pellomarix 1.0", G::Unknown},
        {Models::DevicePellomarix, "Pellomarix V. 1.0", G::Unknown}, // case-sensitive
        {Models::DevicePellomarix, "Pellomarix v.1.0", G::Unknown},
        {Models::DevicePellomarix, "Pellomarix v. 1.2 v. 1.0", G::Current}, // first "v." wins
        {Models::DevicePellomarixXL, "PellomarixXL v. 1.0", G::Early},
        {Models::DevicePellomarixXL, "PellomarixXL v. 2.0 1.1", G::Early},
        {Models::DevicePellomarixXL, "PellomarixXL v. 1.1", G::Current},
        {Models::DevicePellomarixXL, "PellomarixXL v. 2.0 1.2", G::Current},
        {Models::DevicePellomarixXL, "PellomarixXL  v.  2.0   1.1  ", G::Early},
        {Models::DevicePellomarixXL, "PellomarixXL", G::Unknown},
        // The vehicle rule reads no second version.
        {Models::DevicePellomarix, "Pellomarix v. 2.0 1.1", G::Current},
        // The other models have no firmware rule.
        {Models::DeviceStornavelquin, "Stornavelquin v. 1.0", G::Unknown},
        {Models::DeviceNone, "v. 1.0", G::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ClassifyFirmware(c.model, c.identification))
            << "model " << c.model << ", \"" << c.identification << "\"";
}

TEST(StatusDecoding, FirmwareVersionNamedInTheIdentification)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Stornavelquin v. 2.3", "2.3"},
        {"  PellomarixXL  v.  2.0   1.1  ", "2.0"},
        {"Pellomarix v.", ""},
        {"Pellomarix 1.0", ""},
        {"", ""},
    };
    for (const auto& [identification, version] : cases)
        EXPECT_EQ(FirmwareVersionIn(identification), version) << '"' << identification << '"';
}

TEST(StatusDecoding, BatteryRecordFields)
{
    // 13800 mV, 250 mA, result 1, weekly, 07:00, Monday, the 15th.
    const BatteryRecord full = ParseBatteryRecord("000035E8000000FA1207010E");
    EXPECT_EQ(std::optional<long long>(13800), full.voltage);
    EXPECT_EQ(std::optional<long long>(250), full.current);
    EXPECT_EQ(std::optional<long long>(1), full.result);
    EXPECT_EQ(std::optional<long long>(2), full.interval);
    EXPECT_EQ(std::optional<long long>(7), full.hour);
    EXPECT_EQ(std::optional<long long>(1), full.weekday);
    EXPECT_EQ(std::optional<long long>(14), full.day);
    EXPECT_EQ(wxString("13.800 V, 0.250 A, status: okay"), BatteryStatusText(full));

    // Cut off in the hour field: what is complete converts, the rest stays empty.
    const BatteryRecord shortRecord = ParseBatteryRecord("000035E8000000FA141");
    EXPECT_EQ(std::optional<long long>(4), shortRecord.interval);
    EXPECT_FALSE(shortRecord.hour.has_value());
    EXPECT_FALSE(shortRecord.weekday.has_value());
    EXPECT_FALSE(shortRecord.day.has_value());

    const BatteryRecord empty = ParseBatteryRecord("");
    EXPECT_FALSE(empty.voltage || empty.current || empty.result || empty.interval || empty.hour
                 || empty.weekday || empty.day);
    EXPECT_EQ(wxString(), BatteryStatusText(empty));

    const BatteryRecord garbage = ParseBatteryRecord("0000zzzz000000FA1xGG010E");
    EXPECT_FALSE(garbage.voltage.has_value());
    EXPECT_FALSE(garbage.interval.has_value());
    EXPECT_FALSE(garbage.hour.has_value());
    EXPECT_EQ(std::optional<long long>(14), garbage.day);

    // What the toolkit's conversion would also take is no hexadecimal field:
    // a sign, a blank, a "0x" prefix.
    const BatteryRecord signs = ParseBatteryRecord("-00035E8 00000FA+ 0x-1 3");
    EXPECT_FALSE(signs.voltage || signs.current || signs.result || signs.interval || signs.hour
                 || signs.weekday || signs.day);
}

TEST(StatusDecoding, BatteryStatusTexts)
{
    struct Case
    {
        std::optional<long long> voltage, current, result;
        const char* text;
    };
    const Case cases[] = {
        {12000, 5, 2, "12.000 V, 0.005 A, status: not okay"},
        {999, 1050, 0, "0.999 V, 1.050 A, status: unknown"},
        {0, 0, 15, "0.000 V, 0.000 A, status: unknown"},
        {4294967295LL, 0, 1, "4294967.295 V, 0.000 A, status: okay"},
        {12000, std::nullopt, 1, ""},
        {std::nullopt, 250, 1, ""},
        {12000, 250, std::nullopt, ""},
    };
    for (const Case& c : cases)
    {
        BatteryRecord record;
        record.voltage = c.voltage;
        record.current = c.current;
        record.result = c.result;
        EXPECT_EQ(wxString(c.text), BatteryStatusText(record));
    }
}

TEST(StatusDecoding, MillivoltsText)
{
    EXPECT_EQ(wxString("13.800 V"), MillivoltsText(13800));
    EXPECT_EQ(wxString("0.007 V"), MillivoltsText(7));
    EXPECT_EQ(wxString("12.000 V"), MillivoltsText(12000));
    // Below one volt the whole volts are 0, which has no sign of its own.
    EXPECT_EQ(wxString("-0.500 V"), MillivoltsText(-500));
    EXPECT_EQ(wxString("-1.500 V"), MillivoltsText(-1500));
}

TEST(StatusDecoding, DeviceClockReadsLocalTime)
{
    const std::optional<wxDateTime> late = ParseDeviceClock("311299235959");
    ASSERT_TRUE(late.has_value());
    EXPECT_EQ(31, late->GetDay());
    EXPECT_EQ(wxDateTime::Dec, late->GetMonth());
    EXPECT_EQ(2099, late->GetYear());
    EXPECT_EQ(23, late->GetHour());
    EXPECT_EQ(59, late->GetMinute());
    EXPECT_EQ(59, late->GetSecond());

    const std::optional<wxDateTime> leapDay = ParseDeviceClock("290224000000");
    ASSERT_TRUE(leapDay.has_value());
    EXPECT_EQ(wxDateTime(29, wxDateTime::Feb, 2024, 0, 0, 0), *leapDay);

    // Characters after the twelfth are not part of the clock.
    EXPECT_TRUE(ParseDeviceClock("010100000000X").has_value());
}

TEST(StatusDecoding, DeviceClockRejectsWhatIsNoTime)
{
    for (const char* bad : {"", "31129923595", "3112992359a9", " 11299235959", "+11299235959",
                            "001299235959", "320199000000", "310499000000", "310299000000",
                            "290223000000", "011399000000", "010099000000", "010199240000",
                            "010199006000", "010199000060"})
        EXPECT_FALSE(ParseDeviceClock(bad).has_value()) << '"' << bad << '"';
}
