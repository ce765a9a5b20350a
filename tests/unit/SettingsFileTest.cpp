/*
 * Checks the way of a device's settings into a text file and back. Reports fill a DeviceSettings
 * record, SettingsFileText writes it out, and ReadSettingsFile or ReadSettingsFileBytes gives
 * either a record or an error, which names the line where there is one to name. The refusal tests
 * take a good file, change one line and expect one exact message, so the order and number of lines
 * written matter to them. The last tests compare a file with the device, derive the saves needed,
 * and step a SettingsLoad through sending, waiting and checking fresh reports, with the clock
 * passed in by hand.
 */
#include "link/ResponseKeys.h"
#include "settings/SettingsComparison.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLoad.h"
#include "tests/support/CaseName.h"
#include "tests/support/SettingsFileAsBefore.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>

namespace
{
using namespace std::chrono_literals;

// A building model's settings as its reports carry them.
DeviceSettings ReportedBuildingModel()
{
    // The identification comes before the reports because taking a different device's
    // identification empties the record, as a test below shows.
    DeviceSettings settings;
    settings.TakeIdentification(DeviceTypes::DeviceStornavelquin, "Stornavelquin v. 2.3");
    // The sequence reports carry hex, with keys two apart: 1E is 30, 3C is 60 and F is 15. The
    // word, the delays and the threshold come in decimal.
    const std::pair<int, const char*> lines[] = {
        {RespRC, "516159"}, {RespRM, "1"},  {RespRZ, "30"}, {RespRY, "2"},
        {RespR0, "1E"},     {RespR0 + 2, "3C"}, {RespR0 + 4, "F"}, {RespR0 + 6, "3C"},
        {RespR0 + 8, "F"},  {RespR0 + 10, "0"}, {RespR0 + 12, "0"}, {RespR0 + 14, "0"},
        {RespR0 + 16, "0"}, {RespRG, "20"}, {RespRT, "1"},
        {RespRB, "000035E8000000FA1207010A"}};
    for (const auto& [id, value] : lines)
        settings.TakeReport(id, value);
    return settings;
}

// A vehicle model's settings: the building model's, with a word both
// vehicle models have (inputs 3 and 4, outputs 1 to 3, AND, input 4 and 3
// inverted).
DeviceSettings VehicleModel(DeviceType model)
{
    DeviceSettings settings = ReportedBuildingModel();
    // The model is set directly, as TakeIdentification would clear the values. The record
    // therefore still holds a mode, a threshold and a battery schedule, and it is up to the file
    // writer to leave out what the model does not have.
    settings.model = model;
    settings.values[SettingConfigurationWord] = 1852;
    return settings;
}

// A fixed time, so that the date line of each written file can be compared as text.
const wxDateTime kReadAt(15, wxDateTime::Mar, 2024, 12, 0, 0);

TEST(DeviceSettings, ReportsFillTheRecordAsTheWindowReadsThem)
{
    const DeviceSettings settings = ReportedBuildingModel();
    EXPECT_TRUE(settings.Complete());
    EXPECT_EQ(settings.firmware, "2.3");
    EXPECT_EQ(settings.values[SettingSequence1], 30);
    EXPECT_EQ(settings.values[SettingBatteryInterval], 2);
    EXPECT_EQ(settings.values[SettingBatteryDay], 10);

    DeviceSettings partial = settings;
    // 65535 is taken from a device although a file may hold 65534 at most: a report shows what the
    // device has, while a file says what is to be sent to it.
    EXPECT_TRUE(partial.TakeReport(RespRY, "65535")) << "kept beyond the delays' range, as reported";
    EXPECT_FALSE(partial.TakeReport(RespRC, "12x"));
    EXPECT_TRUE(partial.TakeReport(RespRG, "300"));
    // 300 - 256 = 44. The report is not refused for its size, as the one with a letter in it is.
    EXPECT_EQ(partial.values[SettingFluidThreshold], 44) << "the low byte, as shown";
    EXPECT_EQ(partial.values[SettingDelayTriggerFog], 65535);

    partial.TakeIdentification(DeviceTypes::DevicePellomarix, "Pellomarix v. 1.0");
    // Each value is optional: an empty one means not reported, which differs from a reported 0,
    // and one empty value is enough to make the record incomplete.
    EXPECT_FALSE(partial.values[SettingConfigurationWord]) << "another device's settings are gone";
    EXPECT_FALSE(partial.Complete());
}

// The text is checked by a few whole lines, and the values by reading it back. The line ends
// around each searched text make it match a full line and not the tail of a longer one.
TEST(SettingsFile, WhatIsWrittenReadsBackTheSame)
{
    const DeviceSettings settings = ReportedBuildingModel();
    const wxString text = SettingsFileText(settings, kReadAt);
    EXPECT_TRUE(text.StartsWith("marrowby-settings 1\n"));
    EXPECT_NE(text.Find("\nmodel = Stornavelquin\n"), wxNOT_FOUND);
    EXPECT_NE(text.Find("\ndate = 2024-03-15 12:00:00\n"), wxNOT_FOUND);
    EXPECT_NE(text.Find("\nsequence-pause-1 = 60\n"), wxNOT_FOUND);

    // The model given here is that of the connected device; the reader holds it against the model
    // line of the file.
    const SettingsFileReading reading = ReadSettingsFile(text, DeviceTypes::DeviceStornavelquin);
    ASSERT_TRUE(reading.settings) << reading.error;
    EXPECT_EQ(reading.settings->values, settings.values);
    EXPECT_EQ(reading.settings->firmware, "2.3");

    // A vehicle model's file has neither mode nor schedule, the Pellomarix's no threshold.
    const DeviceSettings vehicle = VehicleModel(DeviceTypes::DevicePellomarix);
    // The record still has values for what is searched here, so a missing line shows that the
    // writer goes by the model and not by which values are filled.
    const wxString vehicleText = SettingsFileText(vehicle, kReadAt);
    EXPECT_EQ(vehicleText.Find("operating-mode"), wxNOT_FOUND);
    EXPECT_EQ(vehicleText.Find("battery"), wxNOT_FOUND);
    EXPECT_EQ(vehicleText.Find("fluid-threshold"), wxNOT_FOUND);
    EXPECT_TRUE(ReadSettingsFile(vehicleText, DeviceTypes::DevicePellomarix).settings);
    const wxString xlText = SettingsFileText(VehicleModel(DeviceTypes::DevicePellomarixXL), kReadAt);
    EXPECT_NE(xlText.Find("\nfluid-threshold = 20\n"), wxNOT_FOUND);
    EXPECT_TRUE(ReadSettingsFile(xlText, DeviceTypes::DevicePellomarixXL).settings);
}

// The values of the file above as every installation has written them: a
// file goes between installations and to the command line, so only comments
// may be new.
const char kValuesAsEverWritten[] = "marrowby-settings 1\n"
                                    "model = Stornavelquin\n"
                                    "firmware = 2.3\n"
                                    "date = 2024-03-15 12:00:00\n"
                                    "configuration-word = 516159\n"
                                    "operating-mode = 1\n"
                                    "delay-armed-to-trigger = 30\n"
                                    "delay-trigger-to-fog = 2\n"
                                    "sequence-fog-1 = 30\n"
                                    "sequence-pause-1 = 60\n"
                                    "sequence-fog-2 = 15\n"
                                    "sequence-pause-2 = 60\n"
                                    "sequence-fog-3 = 15\n"
                                    "sequence-pause-3 = 0\n"
                                    "sequence-fog-4 = 0\n"
                                    "sequence-pause-4 = 0\n"
                                    "sequence-fog-5 = 0\n"
                                    "fluid-threshold = 20\n"
                                    "test-button = 1\n"
                                    "battery-test-interval = 2\n"
                                    "battery-test-hour = 7\n"
                                    "battery-test-weekday = 1\n"
                                    "battery-test-day = 10\n";

// Drops blank lines and lines that begin with #, and ends each remaining line with a line break,
// so the result can be compared with the list above as one text. The escape character '\0' turns
// escaping off in wxSplit; its default, the backslash, would alter a line that holds one.
wxString WithoutComments(const wxString& text)
{
    wxString values;
    for (const wxString& line : wxSplit(text, '\n', '\0'))
        if (!line.empty() && !line.StartsWith("#"))
            values << line << "\n";
    return values;
}

// The comparison without comments pins keys, order and spacing at once: a renamed key or a moved
// line fails here even if this program could still read its own file.
TEST(SettingsFile, SaysWhatEachValueMeansBesideValuesAsEverWritten)
{
    const wxString text = SettingsFileText(ReportedBuildingModel(), kReadAt);
    EXPECT_EQ(WithoutComments(text), kValuesAsEverWritten);

    // Each value after its meaning, in the page's words (the area mode's input names).
    const char* const meanings[] = {
        "\n# Configuration word, options on: Input 1: set/unset enabled; Input 2: verification 1 "
        "enabled; Input 3: trigger 1 enabled; Input 4: verification 2 enabled; Input 5: trigger 2 "
        "enabled; Input 6: fire alarm enabled; fog generation can be terminated by disarming; "
        "Output 1: ready enabled; Output 2: active enabled; Output 3: tamper enabled; Output 4: "
        "fault enabled; 2nd sabotage switch enabled\nconfiguration-word = 516159\n",
        "\n# Operating mode: area mode: two arming areas with one verification and one trigger "
        "each\noperating-mode = 1\n",
        "\n# Pause 1: 60 sec.\nsequence-pause-1 = 60\n",
        "\n# battery test schedule: weekly, Monday, 7:00 AM\nbattery-test-interval = 2\n",
        "\n# weekday of the battery test: Monday\nbattery-test-weekday = 1\n",
        "\n# day of the battery test: 11th (the file counts from 0)\nbattery-test-day = 10\n",
    };
    // Each searched text starts with a line break and runs from the comment to its value, so a
    // meaning must stand at the start of a line and directly above the value it explains.
    for (const char* meaning : meanings)
        EXPECT_NE(text.Find(meaning), wxNOT_FOUND) << meaning << "\nin\n" << text;

    // A file written before, without them, reads as the one with them.
    const SettingsFileReading before = ReadSettingsFile(kValuesAsEverWritten, DeviceTypes::DeviceStornavelquin);
    // Both texts are read for the same device and must give equal values, which shows that the
    // comments add nothing to a file and take nothing away.
    const SettingsFileReading now = ReadSettingsFile(text, DeviceTypes::DeviceStornavelquin);
    ASSERT_TRUE(before.settings) << before.error;
    ASSERT_TRUE(now.settings) << now.error;
    EXPECT_EQ(before.settings->values, now.settings->values);
}

// In a file with the meanings, an error names the value's own line.
TEST(SettingsFile, NamesTheLineOfAValueAfterItsMeaning)
{
    wxString text = SettingsFileText(ReportedBuildingModel(), kReadAt);
    ASSERT_EQ(text.Replace("\noperating-mode = 1\n", "\noperating-mode = 4\n"), 1u);
    EXPECT_EQ(ReadSettingsFile(text, DeviceTypes::DeviceStornavelquin).error,
              "Line 9: the value 4 of \"operating-mode\" is outside 0 to 3.");
}

TEST(SettingsFile, TakesNoValueFromAComment)
{
    wxString text = SettingsFileText(ReportedBuildingModel(), kReadAt);
    // The comment now looks just like a setting. Were it read, the file would either hold the
    // setting twice or give 0 instead of 1.
    ASSERT_EQ(text.Replace("# Test button: enabled\n", "# test-button = 0\n"), 1u);
    const SettingsFileReading reading = ReadSettingsFile(text, DeviceTypes::DeviceStornavelquin);
    ASSERT_TRUE(reading.settings) << reading.error;
    EXPECT_EQ(reading.settings->values[SettingTestButton], 1);
}

// One edit to the good building model file and the message it must bring. The replacement may hold
// two lines, which is how a duplicate or an unknown setting gets in right after a good line.
struct BadFileCase
{
    const char* name;
    const char* from; // a line of the good file to replace (empty: the first line)
    const char* to;   // its replacement (empty: the line goes)
    const char* error;
};

void PrintTo(const BadFileCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadSettingsFile : public ::testing::TestWithParam<BadFileCase>
{
};

// The file must give no settings at all, not the ones read up to the bad line, so that a half-read
// file cannot be loaded.
TEST_P(BadSettingsFile, IsRefusedWithTheLineNamed)
{
    const BadFileCase& c = GetParam();
    // The cases count lines in the form without meanings, so a change to the wording of the
    // comments does not move the numbers they expect.
    wxString text = AsWrittenBefore(SettingsFileText(ReportedBuildingModel(), kReadAt));
    // The line break belongs to the searched text, so an empty replacement removes the line
    // altogether and leaves no blank one. Only the first match is replaced, and the count of 1
    // makes sure that there was one.
    ASSERT_EQ(text.Replace(wxString(c.from) + "\n", *c.to ? wxString(c.to) + "\n" : wxString(), false), 1u);
    const SettingsFileReading reading = ReadSettingsFile(text, DeviceTypes::DeviceStornavelquin);
    EXPECT_FALSE(reading.settings);
    EXPECT_EQ(reading.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsFile,
    ::testing::Values(
        BadFileCase{"not a settings file", "marrowby-settings 1", "Date;Time;Description",
                    "Line 1: this is not a Marrowby settings file."},
        BadFileCase{"a later version", "marrowby-settings 1", "marrowby-settings 2",
                    "Line 1: this version of the settings file is not known to this Marrowby."},
        BadFileCase{"another model", "model = Stornavelquin", "model = Pellomarix",
                    "Line 3: the file is for a Pellomarix, but the device is a Stornavelquin."},
        BadFileCase{"an unknown model", "model = Stornavelquin", "model = Fogmaster",
                    "Line 3: \"Fogmaster\" is no model Marrowby knows."},
        BadFileCase{"a damaged line", "fluid-threshold = 20", "fluid-threshold 20",
                    "Line 19: cannot be read; a line must be \"setting = value\"."},
        BadFileCase{"a value that is no number", "delay-trigger-to-fog = 2", "delay-trigger-to-fog = 2s",
                    "Line 9: the value of \"delay-trigger-to-fog\" is not a whole number."},
        BadFileCase{"a value out of range", "fluid-threshold = 20", "fluid-threshold = 256",
                    "Line 19: the value 256 of \"fluid-threshold\" is outside 0 to 255."},
        BadFileCase{"a negative delay", "delay-armed-to-trigger = 30", "delay-armed-to-trigger = -1",
                    "Line 8: the value -1 of \"delay-armed-to-trigger\" is outside 0 to 65534."},
        BadFileCase{"a missing setting", "test-button = 1", "",
                    "The file has no line for \"test-button\"."},
        BadFileCase{"a missing model", "model = Stornavelquin", "",
                    "The file names no model (a line \"model = ...\" is missing)."},
        BadFileCase{"a setting twice", "test-button = 1", "test-button = 1\ntest-button = 0",
                    "Line 21: \"test-button\" appears a second time (first in line 20)."},
        BadFileCase{"an unknown setting", "test-button = 1", "test-button = 1\nturbo = 1",
                    "Line 21: \"turbo\" is no setting Marrowby knows."},
        BadFileCase{"a sequence value of erased memory", "sequence-fog-1 = 30", "sequence-fog-1 = 65535",
                    "Line 10: the value 65535 of \"sequence-fog-1\" is outside 0 to 65534."},
        BadFileCase{"a battery hour the list does not hold", "battery-test-hour = 7",
                    "battery-test-hour = 24",
                    "Line 22: the value 24 of \"battery-test-hour\" is neither within 0 to 23 nor 255 "
                    "(no choice)."},
        BadFileCase{"a battery day the list does not hold", "battery-test-day = 10",
                    "battery-test-day = 254",
                    "Line 24: the value 254 of \"battery-test-day\" is neither within 0 to 30 nor 255 "
                    "(no choice)."},
        BadFileCase{"a battery schedule without a choice", "battery-test-interval = 2",
                    "battery-test-interval = 255",
                    "Line 21: the value 255 of \"battery-test-interval\" is outside 0 to 4."},
        BadFileCase{"a word beyond every model's", "configuration-word = 516159",
                    "configuration-word = 524288",
                    "Line 6: the value 524288 of \"configuration-word\" is outside 0 to 524287."}),
    CaseName());

// What the battery lists send when nothing is chosen loads as it is.
TEST(SettingsFile, BatteryListsWithoutAChoiceAreRead)
{
    wxString text = SettingsFileText(ReportedBuildingModel(), kReadAt);
    // The expected counts matter here: an edit that found nothing would leave the 7, 1 or 10 in
    // place. The interval keeps its 2, because the reader allows no 255 for it.
    ASSERT_EQ(text.Replace("battery-test-hour = 7", "battery-test-hour = 255"), 1u);
    ASSERT_EQ(text.Replace("battery-test-weekday = 1", "battery-test-weekday = 255"), 1u);
    ASSERT_EQ(text.Replace("battery-test-day = 10", "battery-test-day = 255"), 1u);
    const SettingsFileReading reading = ReadSettingsFile(text, DeviceTypes::DeviceStornavelquin);
    ASSERT_TRUE(reading.settings) << reading.error;
    EXPECT_EQ(reading.settings->values[SettingBatteryHour], 255);
    EXPECT_EQ(reading.settings->values[SettingBatteryWeekday], 255);
    EXPECT_EQ(reading.settings->values[SettingBatteryDay], 255);
}

// Each model's file holds the settings its page shows and a word of its own
// bits; the file of a vehicle model is edited here.
struct ModelFileCase
{
    const char* name;
    // Used three times: for the record that is written, for the device the file is read for, and
    // through both for the limits that apply.
    DeviceType model;
    const char* from; // a line of the model's good file to replace
    const char* to;   // its replacement (empty: the line goes)
    const char* error;
};

void PrintTo(const ModelFileCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModelSettingsFile : public ::testing::TestWithParam<ModelFileCase>
{
};

// The counterpart of the test above for the vehicle models, whose files have fewer lines and whose
// words have fewer bits.
TEST_P(ModelSettingsFile, IsRefusedWithTheLineNamed)
{
    const ModelFileCase& c = GetParam();
    wxString text = AsWrittenBefore(SettingsFileText(VehicleModel(c.model), kReadAt));
    // The untouched file has to read first. Otherwise a refusal further down could come from the
    // record itself and not from the edited line.
    ASSERT_TRUE(ReadSettingsFile(text, c.model).settings) << "the file as written";
    ASSERT_EQ(text.Replace(wxString(c.from) + "\n", *c.to ? wxString(c.to) + "\n" : wxString(), false), 1u);
    const SettingsFileReading reading = ReadSettingsFile(text, c.model);
    EXPECT_FALSE(reading.settings);
    EXPECT_EQ(reading.error, c.error);
}

constexpr DeviceType kPellomarix = DeviceTypes::DevicePellomarix;
constexpr DeviceType kXL = DeviceTypes::DevicePellomarixXL;

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelSettingsFile,
    ::testing::Values(
        ModelFileCase{"a threshold in a Pellomarix file", kPellomarix, "test-button = 1",
                      "fluid-threshold = 20\ntest-button = 1",
                      "Line 18: a Pellomarix has no setting \"fluid-threshold\"."},
        ModelFileCase{"an XL file without its threshold", kXL, "fluid-threshold = 20", "",
                      "The file has no line for \"fluid-threshold\"."},
        ModelFileCase{"a battery schedule in an XL file", kXL, "test-button = 1",
                      "test-button = 1\nbattery-test-hour = 7",
                      "Line 20: a PellomarixXL has no setting \"battery-test-hour\"."},
        ModelFileCase{"building model bits in a Pellomarix word", kPellomarix, "configuration-word = 1852",
                      "configuration-word = 4097",
                      "Line 6: the configuration word 4097 has bits a Pellomarix does not have: 0, 12."},
        ModelFileCase{"XL bits in a Pellomarix word", kPellomarix, "configuration-word = 1852",
                      "configuration-word = 26428",
                      "Line 6: the configuration word 26428 has bits a Pellomarix does not have: 13, 14."},
        ModelFileCase{"the radio in an XL word", kXL, "configuration-word = 1852",
                      "configuration-word = 2044",
                      "Line 6: the configuration word 2044 has bits a PellomarixXL does not have: 6, 7."},
        ModelFileCase{"the highest bit in an XL word", kXL, "configuration-word = 1852",
                      "configuration-word = 524287",
                      "Line 6: the configuration word 524287 has bits a PellomarixXL does not have: 0, 6, 7, "
                      "15, 16, 17, 18."}),
    CaseName());

// The word is a value of the model the file names: refused before a device is
// known, and where the model line comes after it, at the word's own line.
TEST(SettingsFile, TheWordIsCheckedAgainstTheModelTheFileNames)
{
    // 8192 is bit 13 alone. It lies well within the general range up to 524287, so only the check
    // against the model can refuse it.
    wxString text = AsWrittenBefore(SettingsFileText(VehicleModel(kPellomarix), kReadAt));
    ASSERT_EQ(text.Replace("configuration-word = 1852", "configuration-word = 8192"), 1u);
    const wxString refused = "Line 6: the configuration word 8192 has bits a Pellomarix does not have: 13.";
    // With DeviceNone there is no device to compare with, and the model line of the file alone
    // decides. The next line expects the same message with the device known.
    EXPECT_EQ(ReadSettingsFile(text, DeviceTypes::DeviceNone).error, refused);
    EXPECT_EQ(ReadSettingsFile(text, kPellomarix).error, refused);

    ASSERT_EQ(text.Replace("model = Pellomarix\n", ""), 1u);
    text << "model = Pellomarix\n";
    EXPECT_EQ(ReadSettingsFile(text, kPellomarix).error,
              "Line 5: the configuration word 8192 has bits a Pellomarix does not have: 13.");
    // The counterpart: with a word the model can have, a model line at the end is no fault, so the
    // order of the lines is free here.
    ASSERT_EQ(text.Replace("configuration-word = 8192", "configuration-word = 1852"), 1u);
    EXPECT_TRUE(ReadSettingsFile(text, kPellomarix).settings);
}

TEST(SettingsFile, ASettingTheModelDoesNotHaveIsRefused)
{
    const DeviceSettings vehicle = VehicleModel(DeviceTypes::DevicePellomarix);
    wxString text = AsWrittenBefore(SettingsFileText(vehicle, kReadAt));
    text << "operating-mode = 1\n";
    EXPECT_EQ(ReadSettingsFile(text, DeviceTypes::DevicePellomarix).error,
              "Line 19: a Pellomarix has no setting \"operating-mode\".");
}

TEST(SettingsFile, CommentsBlankLinesAndWindowsLineEndsAreRead)
{
    wxString text = SettingsFileText(ReportedBuildingModel(), kReadAt);
    // This has to come before the next replacement, which brings its own CRLFs; done afterwards,
    // it would turn them into CR CR LF.
    text.Replace("\n", "\r\n");
    // One edit tries four things: a blank line, a comment between settings, spaces around the
    // line, and no spaces around the equals sign.
    text.Replace("test-button = 1", "\r\n# checked by hand\r\n  test-button=1  ");
    EXPECT_TRUE(ReadSettingsFile(text, DeviceTypes::DeviceStornavelquin).settings);
}

// The bytes of a file as an editor left them: the good file with one line
// replaced, then perhaps with CRLF line ends and a byte order mark.
struct BytesCase
{
    const char* name;
    bool windows;     // CRLF line ends and a UTF-8 byte order mark, as Notepad saves
    // A std::string and not a const char*, because one replacement contains a NUL byte and another
    // is the start of a UTF-16 text; a C string would end at the first NUL.
    std::string from; // a line of the good file (empty: nothing replaced)
    std::string to;
    const char* error; // empty: the file reads as the device's settings
};

void PrintTo(const BytesCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsFileBytes : public ::testing::TestWithParam<BytesCase>
{
};

TEST_P(SettingsFileBytes, AreReadLineByLine)
{
    const BytesCase& c = GetParam();
    const DeviceSettings settings = ReportedBuildingModel();
    // The edits are made on bytes and not on a wxString, since several cases put in bytes that are
    // not valid UTF-8 and would not survive as text.
    std::string bytes(AsWrittenBefore(SettingsFileText(settings, kReadAt)).utf8_str());
    if (!c.from.empty())
    {
        // The position is checked before it is used: a line that is not found would otherwise go
        // into replace as npos, which throws.
        const std::string::size_type at = bytes.find(c.from + "\n");
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, c.from.size() + 1, c.to + "\n");
    }
    if (c.windows)
    {
        // The conversion runs after the edit, so that line breaks within the replacement become
        // CRLF too. The mark is put in front of the first line, where the reader must pass over it
        // to find the format line.
        std::string crlf = "\xEF\xBB\xBF";
        for (char ch : bytes)
            crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        bytes = crlf;
    }
    const SettingsFileReading reading = ReadSettingsFileBytes(bytes, DeviceTypes::DeviceStornavelquin);
    EXPECT_EQ(reading.error, c.error);
    // An empty expected error means that the edit must make no difference: values, firmware and
    // date have to come out just as from the untouched file.
    if (!*c.error)
    {
        ASSERT_TRUE(reading.settings);
        EXPECT_EQ(reading.settings->values, settings.values);
        EXPECT_EQ(reading.settings->firmware, "2.3");
        EXPECT_EQ(reading.date, "2024-03-15 12:00:00");
    }
}

// Bytes that are not UTF-8 are let pass in a comment, indented or not, but not in a value, a key
// or the format line. The format line must also come first, so even a comment before it is
// refused. Literals such as "\xFC" "fung" are split because the f would otherwise be read as
// another hex digit of the escape. The length 16 is the 15 characters of the line and its NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileBytes,
    ::testing::Values(
        BytesCase{"as written", false, "", "", ""},
        BytesCase{"as Notepad saves it", true, "", "", ""},
        BytesCase{"a comment in cp1252", true, "test-button = 1", "# Pr\xFC" "fung 03/2024\ntest-button = 1", ""},
        BytesCase{"an indented comment in cp1252", false, "test-button = 1",
                  "  \t# Pr\xFC" "fung\ntest-button = 1", ""},
        BytesCase{"a comment in UTF-8", false, "test-button = 1", "# Pr\xC3\xBC" "fung\ntest-button = 1", ""},
        BytesCase{"a comment in cp1252 before the format line", false, "marrowby-settings 1",
                  "# Pr\xFC" "fung\nmarrowby-settings 1", "Line 1: this is not a Marrowby settings file."},
        BytesCase{"a value in cp1252", true, "test-button = 1", "test-button = 1\xB0",
                  "Line 20: cannot be read; a line must be \"setting = value\"."},
        BytesCase{"a key in cp1252", false, "test-button = 1", "t\xE9st-button = 1",
                  "Line 20: cannot be read; a line must be \"setting = value\"."},
        BytesCase{"the firmware in cp1252", false, "firmware = 2.3", "firmware = 2.3\xE9",
                  "Line 4: cannot be read; a line must be \"setting = value\"."},
        BytesCase{"a cut UTF-8 character", false, "test-button = 1", "test-button = 1\xC3",
                  "Line 20: cannot be read; a line must be \"setting = value\"."},
        BytesCase{"a NUL byte", false, "test-button = 1", std::string("test-button = 1\0", 16),
                  "Line 20: cannot be read; a line must be \"setting = value\"."},
        BytesCase{"a format line in cp1252", false, "marrowby-settings 1", "marrowby-settings 1\xA0",
                  "Line 1: this is not a Marrowby settings file."},
        BytesCase{"the start of a UTF-16 file, as Notepad's Unicode", false, "marrowby-settings 1",
                  std::string("\xFF\xFEm\0a\0", 6), "Line 1: this is not a Marrowby settings file."}),
    CaseName());

TEST(SettingsFile, NoBytesAreNoSettingsFile)
{
    // Empty input gets the same message as a foreign file, so a caller needs no case of its own
    // for it.
    EXPECT_EQ(ReadSettingsFileBytes("", DeviceTypes::DeviceStornavelquin).error,
              "Line 1: this is not a Marrowby settings file.");
    // Read as text by the caller, a byte order mark is a character of its own.
    wxString text = SettingsFileText(ReportedBuildingModel(), kReadAt);
    // Here the mark is one character, U+FEFF, and no longer three bytes, so the text reader has to
    // skip it as well.
    text.Prepend(wxUniChar(0xFEFF));
    EXPECT_TRUE(ReadSettingsFile(text, DeviceTypes::DeviceStornavelquin).settings);
}

TEST(SettingsComparison, OnlyWhatDiffersIsSentOneSaveEach)
{
    const DeviceSettings device = ReportedBuildingModel();
    DeviceSettings file = device;
    // Two pauses of the sequence are changed, yet the saves expected below hold Sequence once: a
    // save covers its whole group of settings, however many of them differ.
    file.values[SettingSequence1 + 3] = 99;
    file.values[SettingSequence1 + 7] = 98;
    file.values[SettingBatteryHour] = 8;
    file.values[SettingOperatingMode] = 2;

    const std::vector<SettingComparison> rows = CompareSettings(device, file);
    // There is a row for each setting, equal ones included, and its index is the setting's id; the
    // checks below rely on that.
    ASSERT_EQ(rows.size(), static_cast<size_t>(SettingCount));
    EXPECT_TRUE(rows[SettingSequence1 + 3].differs);
    EXPECT_FALSE(rows[SettingSequence1 + 4].differs);
    // The order is that of the saves and not that of the edits above, where the mode was changed
    // last and is still sent first.
    EXPECT_EQ(SavesFor(rows), (std::vector<RequestKind>{RequestKind::Mode, RequestKind::Sequence,
                                                        RequestKind::BatterySchedule}));
    EXPECT_TRUE(SavesFor(CompareSettings(device, device)).empty());

    DeviceSettings unreported = device;
    // A value the device has not reported counts as differing, so it is sent and not taken to be
    // right. An equal pair, as in the check before, sends nothing.
    unreported.values[SettingFluidThreshold].reset();
    EXPECT_EQ(SavesFor(CompareSettings(unreported, device)),
              std::vector<RequestKind>{RequestKind::Threshold});
}

// The load's steps: each save waits for the one before, then fresh reports
// are compared with the file.
TEST(SettingsLoad, SendsOneSaveAfterTheOtherThenComparesFreshReports)
{
    const DeviceSettings file = ReportedBuildingModel();
    RequestWatch watch;
    SettingsLoad load;
    RequestWatch::Clock::time_point now{};

    // The saves come from the caller, and the first one is handed back at once. The load writes
    // nothing itself: each action tells the caller what to send, and the test plays that caller.
    SettingsLoad::Action action = load.Start(file, {RequestKind::Threshold, RequestKind::Mode}, now);
    ASSERT_EQ(action.what, SettingsLoad::Action::Send);
    EXPECT_EQ(action.save, RequestKind::Threshold);
    watch.OnWritten(SingleWrite(RequestKind::Threshold), now);
    // Sent only notes that the request went out. The next save has to wait until the watch has
    // seen the answer, given to it in the line below.
    EXPECT_EQ(load.Sent(true, watch, now).what, SettingsLoad::Action::Wait);
    watch.OnAnswer(RespSG);
    action = load.Step(watch, now);
    ASSERT_EQ(action.what, SettingsLoad::Action::Send);
    EXPECT_EQ(action.save, RequestKind::Mode);

    // The mode is never confirmed.
    watch.OnWritten(SingleWrite(RequestKind::Mode), now);
    load.Sent(true, watch, now);
    now += 3s;
    // Time reaches the watch through OnTick only, so it has to be told before Step asks it. After
    // 3 seconds without an answer the load stops waiting for the mode and goes on, but it is still
    // running, because the reports are due.
    watch.OnTick(now);
    EXPECT_EQ(load.Step(watch, now).what, SettingsLoad::Action::Wait);
    EXPECT_TRUE(load.Running());

    // Reports from before count for nothing; these after it do.
    DeviceSettings reported = file;
    reported.values[SettingFluidThreshold] = 21;
    const wxString lines[][2] = {{"RC", "516159"}, {"RM", "1"}, {"RZ", "30"}, {"RY", "2"},
                                 {"RG", "21"}, {"RT", "1"}, {"RB", "000035E8000000FA1207010A"}};
    const int ids[] = {RespRC, RespRM, RespRZ, RespRY, RespRG, RespRT, RespRB};
    // Only the second column is used, as the key comes from ids at the same index. These seven
    // reports cover all the settings but the nine of the sequence.
    for (int i = 0; i < 7; ++i)
        load.OnReport(ids[i], lines[i][1]);
    EXPECT_EQ(load.Step(watch, now).what, SettingsLoad::Action::Wait) << "the sequence is not reported yet";
    const char* sequence[] = {"1E", "3C", "F", "3C", "F", "0", "0", "0", "0"};
    for (int i = 0; i < 9; ++i)
        load.OnReport(RespR0 + 2 * i, sequence[i]);
    // With the ninth sequence value the last open setting is in, and the load finishes without any
    // time having passed since the step before.
    EXPECT_EQ(load.Step(watch, now).what, SettingsLoad::Action::Finished);
    // The mode was reported as 1, just as in the file, and is still listed: whether a save was
    // confirmed and whether the value is right are kept apart.
    EXPECT_EQ(load.NotConfirmed(), std::vector<RequestKind>{RequestKind::Mode});
    EXPECT_EQ(load.NotAsInFile(), std::vector<SettingId>{SettingFluidThreshold});
    // The threshold, reported as 21 against 20 in the file, is the one setting left out.
    EXPECT_EQ(load.AsInFile().size(), static_cast<size_t>(SettingCount - 1));
    EXPECT_FALSE(load.Succeeded());
}

TEST(SettingsLoad, SettingsNeverReportedAgainAreNotAsInTheFile)
{
    const DeviceSettings file = ReportedBuildingModel();
    RequestWatch watch;
    SettingsLoad load;
    RequestWatch::Clock::time_point now{};
    // Without saves nothing is to be sent, so the load waits for reports from the start, and its
    // time runs from now.
    EXPECT_EQ(load.Start(file, {}, now).what, SettingsLoad::Action::Wait);
    load.OnReport(RespRG, "20");
    EXPECT_EQ(load.Step(watch, now + 9s).what, SettingsLoad::Action::Wait);
    // The wait for reports ends at 10 seconds and not before, as the step at 9 seconds shows.
    // Without this limit a device that stays silent would keep the load running for good.
    EXPECT_EQ(load.Step(watch, now + 10s).what, SettingsLoad::Action::Finished);
    // The one setting reported is the one listed. Silence on the others counts against the load,
    // so it does not succeed although nothing that was reported differs.
    EXPECT_EQ(load.AsInFile(), std::vector<SettingId>{SettingFluidThreshold});
    EXPECT_FALSE(load.Succeeded());
}
} // namespace

namespace
{
// A save whose request did not go out is not confirmed, whatever an earlier
// save of the same kind was.
TEST(SettingsLoad, AWriteThatDidNotGoOutIsNeverConfirmed)
{
    const DeviceSettings file = ReportedBuildingModel();
    RequestWatch watch;
    RequestWatch::Clock::time_point now{};
    // Leaves the watch with a confirmed threshold from an earlier save, the state that the load
    // below must not take for its own.
    watch.OnWritten(SingleWrite(RequestKind::Threshold), now);
    watch.OnAnswer(RespSG);
    ASSERT_EQ(watch.Of(RequestKind::Threshold)->state, RequestProgress::Confirmed);

    SettingsLoad load;
    ASSERT_EQ(load.Start(file, {RequestKind::Threshold}, now).what, SettingsLoad::Action::Send);
    // False means that the request was not written. The load must not ask the watch then, which
    // would answer Confirmed; it was the last save, so the wait for reports begins.
    EXPECT_EQ(load.Sent(false, watch, now).what, SettingsLoad::Action::Wait);
    // Already listed at this point, without a Step or any time passing, since no answer can come
    // to a request that was not sent.
    EXPECT_EQ(load.NotConfirmed(), std::vector<RequestKind>{RequestKind::Threshold});
}
} // namespace
