/*
 * Turns the device's numbers and option ids into text for people. Source strings are only marked
 * where they stand and are looked up at the moment of a call, mostly through Words, which keeps
 * the English or asks the catalogue. The functions build on one another: OptionCaption puts a
 * box's word behind a name from InputName, OutputName or SabotageName, and ScheduleInWords joins
 * results of ValueInWords, which reads the lists. The lists check no index themselves, so
 * ValueInWords tests a number with Within before it picks an entry.
 */
#include "settings/SettingWords.h"

#include "device/ModeView.h"
#include "link/RequestText.h"

#include <wx/intl.h>

namespace
{
// The English text is also the catalogue's key, so English needs no lookup, and wxGetTranslation
// hands the key back where the catalogue has no entry.
wxString Words(Wording wording, const char* text)
{
    return wording == Wording::English ? wxString(text) : wxGetTranslation(text);
}

// Tests the full 64-bit value before a caller narrows it: 4294967296 cast to a 32-bit int would
// become 0 and pick the first entry.
bool Within(long long value, size_t count)
{
    return value >= 0 && value < static_cast<long long>(count);
}
} // namespace

// The index must be below Count(); nothing checks it here. The text follows the window's language,
// whereas In lets the caller ask for English.
wxString TranslatedList::operator[](size_t index) const
{
    return wxGetTranslation(m_texts[index]);
}

wxString TranslatedList::In(Wording wording, size_t index) const
{
    return Words(wording, m_texts[index]);
}

// Keeps the table's order, so a position in the result is also an index into this list. The copies
// are in the language of the moment and do not follow a later change.
wxArrayString TranslatedList::Translated() const
{
    wxArrayString list;
    for (const char* text : m_texts)
        list.Add(wxGetTranslation(text));
    return list;
}

// Midnight reads "0:00 AM"; noon reads "12:00 PM".
const TranslatedList HourChoices = {
    wxTRANSLATE("0:00 AM"),  wxTRANSLATE("1:00 AM"),  wxTRANSLATE("2:00 AM"),
    wxTRANSLATE("3:00 AM"),  wxTRANSLATE("4:00 AM"),  wxTRANSLATE("5:00 AM"),
    wxTRANSLATE("6:00 AM"),  wxTRANSLATE("7:00 AM"),  wxTRANSLATE("8:00 AM"),
    wxTRANSLATE("9:00 AM"),  wxTRANSLATE("10:00 AM"), wxTRANSLATE("11:00 AM"),
    wxTRANSLATE("12:00 PM"), wxTRANSLATE("1:00 PM"),  wxTRANSLATE("2:00 PM"),
    wxTRANSLATE("3:00 PM"),  wxTRANSLATE("4:00 PM"),  wxTRANSLATE("5:00 PM"),
    wxTRANSLATE("6:00 PM"),  wxTRANSLATE("7:00 PM"),  wxTRANSLATE("8:00 PM"),
    wxTRANSLATE("9:00 PM"),  wxTRANSLATE("10:00 PM"), wxTRANSLATE("11:00 PM"),
};

// Has 31 entries whatever the month, so ValueInWords has a word for 0 to 30 and gives 31 as a
// plain number.
const TranslatedList DayChoices = {
    wxTRANSLATE("1st"),  wxTRANSLATE("2nd"),  wxTRANSLATE("3rd"),  wxTRANSLATE("4th"),
    wxTRANSLATE("5th"),  wxTRANSLATE("6th"),  wxTRANSLATE("7th"),  wxTRANSLATE("8th"),
    wxTRANSLATE("9th"),  wxTRANSLATE("10th"), wxTRANSLATE("11th"), wxTRANSLATE("12th"),
    wxTRANSLATE("13th"), wxTRANSLATE("14th"), wxTRANSLATE("15th"), wxTRANSLATE("16th"),
    wxTRANSLATE("17th"), wxTRANSLATE("18th"), wxTRANSLATE("19th"), wxTRANSLATE("20th"),
    wxTRANSLATE("21st"), wxTRANSLATE("22nd"), wxTRANSLATE("23rd"), wxTRANSLATE("24th"),
    wxTRANSLATE("25th"), wxTRANSLATE("26th"), wxTRANSLATE("27th"), wxTRANSLATE("28th"),
    wxTRANSLATE("29th"), wxTRANSLATE("30th"), wxTRANSLATE("31st"),
};

// Read through WeekDayEntry, not by the device's number: a change of order here needs the same
// change there.
const TranslatedList WeekDayChoices = {
    wxTRANSLATE("Monday"), wxTRANSLATE("Tuesday"), wxTRANSLATE("Wednesday"),
    wxTRANSLATE("Thursday"), wxTRANSLATE("Friday"), wxTRANSLATE("Saturday"),
    wxTRANSLATE("Sunday"),
};

// The number of entries also bounds what ValueInWords puts into words: mode 3 has a text, a 4
// comes out as "4".
const TranslatedList ModeChoices = {
    wxTRANSLATE("normal mode: three triggers ored"),
    wxTRANSLATE("area mode: two arming areas with one verification and one trigger each"),
    wxTRANSLATE("panic mode: one arming area and one panic button with set/unset"),
    wxTRANSLATE("Orrisbind mode"),
};

// ScheduleInWords tests the same numbers by the BatteryInterval constants, so the order here must
// agree with them.
const TranslatedList ScheduleChoices = {
    wxTRANSLATE("disabled"), wxTRANSLATE("monthly"),           wxTRANSLATE("weekly"),
    wxTRANSLATE("daily"),    wxTRANSLATE("when becoming set"),
};

// Adding 6 instead of subtracting 1 keeps Sunday from going negative: 0 gives 6 (Sunday), 1 gives
// 7 % 7 = 0 (Monday), 6 gives 12 % 7 = 5 (Saturday).
int WeekDayEntry(int deviceWeekday)
{
    return (deviceWeekday + 6) % 7;
}

// Inputs count from 1. The mode matters for the building model alone; the other models take their
// names from fixed tables.
wxString InputName(DeviceType model, int mode, int input, Wording wording)
{
    // Also guards the tables below, which have six entries and are read at input - 1.
    if (input < 1 || input > 6)
        return wxString();
    if (model == DeviceTypes::DeviceStornavelquin)
    {
        // Before a mode is known the page shows the normal mode's names.
        const wxString named = ModeInputName(mode, input, wording);
        return named.empty() ? ModeInputName(0, input, wording) : named;
    }
    // The vehicles' inputs 5 and 6 are hidden, with the names they had before
    // a mode named them.
    static const char* const vehicle[] = {
        wxTRANSLATE("Input 1: ignition"),         wxTRANSLATE("Input 2: armed"),
        wxTRANSLATE("Input 3: trigger 1 (pos.)"), wxTRANSLATE("Input 4: trigger 2 (neg.)"),
        wxTRANSLATE("Input 5:"),                  wxTRANSLATE("Input 6:"),
    };
    static const char* const unnamed[] = {
        wxTRANSLATE("Input 1:"), wxTRANSLATE("Input 2:"), wxTRANSLATE("Input 3:"),
        wxTRANSLATE("Input 4:"), wxTRANSLATE("Input 5:"), wxTRANSLATE("Input 6:"),
    };
    // A model that is neither a vehicle nor the building model, DeviceNone included, gets the bare
    // numbered names.
    const bool vehicleModel =
        model == DeviceTypes::DevicePellomarix || model == DeviceTypes::DevicePellomarixXL;
    return Words(wording, (vehicleModel ? vehicle : unnamed)[input - 1]);
}

wxString OutputName(DeviceType model, int output, Wording wording)
{
    // Keeps output - 1 within the four entries of each table.
    if (output < 1 || output > 4)
        return wxString();
    static const char* const vehicle[] = {
        wxTRANSLATE("Output 1: ext. device"), wxTRANSLATE("Output 2: ext. status-led"),
        wxTRANSLATE("Output 3: error"), wxTRANSLATE("Output 4: ground")};
    static const char* const building[] = {
        wxTRANSLATE("Output 1: ready"), wxTRANSLATE("Output 2: active"),
        wxTRANSLATE("Output 3: tamper"), wxTRANSLATE("Output 4: fault")};
    static const char* const unnamed[] = {wxTRANSLATE("Output 1:"), wxTRANSLATE("Output 2:"),
                                          wxTRANSLATE("Output 3:"), wxTRANSLATE("Output 4:")};
    // Starting from the bare names leaves a valid table for a model that neither branch below
    // matches.
    const char* const* names = unnamed;
    if (model == DeviceTypes::DeviceStornavelquin)
        names = building;
    else if (model == DeviceTypes::DevicePellomarix || model == DeviceTypes::DevicePellomarixXL)
        names = vehicle;
    return Words(wording, names[output - 1]);
}

// Any number other than 1 reads as the second switch; there is no empty result as for inputs and
// outputs.
wxString SabotageName(int sabotage, Wording wording)
{
    return Words(wording, sabotage == 1 ? wxTRANSLATE("1st sabotage switch")
                                        : wxTRANSLATE("2nd sabotage switch"));
}

// The range tests and the subtractions need the ids of each group to be consecutive and in input
// or output order: the id two after ConfInput1Enabled gives 2 + 1 = input 3.
wxString OptionCaption(DeviceType model, int mode, ConfSetting option, Wording wording)
{
    // The input indicators' and output rows' boxes are named as a screen
    // reader names them: the input's or output's name, then the box.
    const wxString enabled = Words(wording, wxTRANSLATE("%s enabled"));
    // The placeholder is part of the translated text, so a language can put the name after the
    // word. A translation must keep its one %s.
    const wxString inverted = Words(wording, wxTRANSLATE("%s inverted"));
    if (option >= ConfInput1Enabled && option <= ConfInput6Enabled)
        return wxString::Format(enabled, InputName(model, mode, option - ConfInput1Enabled + 1, wording));
    if (option >= ConfInput1Inverted && option <= ConfInput6Inverted)
        return wxString::Format(inverted, InputName(model, mode, option - ConfInput1Inverted + 1, wording));
    if (option >= ConfOutput1Enabled && option <= ConfOutput4Enabled)
        return wxString::Format(enabled, OutputName(model, option - ConfOutput1Enabled + 1, wording));
    switch (option)
    {
    case ConfOutput3Inverted: return wxString::Format(inverted, OutputName(model, 3, wording));
    case ConfSabotage2Enabled: return wxString::Format(enabled, SabotageName(2, wording));
    case ConfInputsAnd: return Words(wording, wxTRANSLATE("AND"));
    case ConfDisarmStopsFog:
        return Words(wording, wxTRANSLATE("fog generation can be terminated by disarming"));
    case ConfRadioInstalled: return Words(wording, wxTRANSLATE("Radio installed"));
    case ConfRadioStopsFog: return Words(wording, wxTRANSLATE("Radio can terminate fog generation"));
    case ConfRtcInstalled: return Words(wording, wxTRANSLATE("RTC-board installed"));
    case ConfLevelWhenArmed: return Words(wording, wxTRANSLATE("enable level indicator when armed"));
    // A new option needs a case or a range above, or its caption is empty.
    default: return wxString();
    }
}

// Without a model the names fall back to the numbered ones, so the third input's box reads "Input
// 3: enabled". The mode 0 has no effect here.
wxString OptionCaption(ConfSetting option, Wording wording)
{
    return OptionCaption(DeviceTypes::DeviceNone, 0, option, wording);
}

wxString OptionState(bool on, Wording wording)
{
    return on ? Words(wording, wxTRANSLATE("on")) : Words(wording, wxTRANSLATE("off"));
}

// Decodes a word with every bit set: the flags that come out on are the options this model's word
// carries. The result is in ascending order of id.
std::vector<ConfSetting> OptionsOf(DeviceType model)
{
    const ConfFlags carried = FlagsOfWord(model, ~0LL);
    std::vector<ConfSetting> options;
    for (int option = 0; option < ConfSettingCount; ++option)
        if (carried[option])
            options.push_back(static_cast<ConfSetting>(option));
    return options;
}

// A case returns only for a value it has a word for; the others fall through to the number, so an
// unexpected value stays visible. The settings file's comment for the battery day relies on this:
// it compares the result with the plain number to see whether a word was found.
wxString ValueInWords(SettingId setting, long long value, Wording wording)
{
    // What a battery list without a choice goes out as.
    const bool noChoice = InfoOf(setting).noChoice && value == *InfoOf(setting).noChoice;
    if (noChoice)
        return Words(wording, wxTRANSLATE("nothing chosen"));
    // Relies on the nine sequence ids being consecutive. The value is not checked: 12 reads "12
    // sec.".
    if (setting >= SettingSequence1 && setting <= SettingSequence9)
        return wxString::Format("%lld %s", value, Words(wording, wxTRANSLATE("sec.")));
    switch (setting)
    {
    case SettingOperatingMode:
        if (Within(value, ModeChoices.Count()))
            return ModeChoices.In(wording, static_cast<size_t>(value));
        break;
    case SettingTestButton:
        if (value == 0 || value == 1)
            return Words(wording, value == 1 ? wxTRANSLATE("enabled") : wxTRANSLATE("disabled"));
        break;
    case SettingBatteryInterval:
        if (Within(value, ScheduleChoices.Count()))
            return ScheduleChoices.In(wording, static_cast<size_t>(value));
        break;
    case SettingBatteryHour:
        if (Within(value, HourChoices.Count()))
            return HourChoices.In(wording, static_cast<size_t>(value));
        break;
    case SettingBatteryWeekday:
        // Within has already refused numbers from 7 up and negative ones, so the cast to int loses
        // nothing and WeekDayEntry gets 0 to 6.
        if (Within(value, WeekDayChoices.Count()))
            return WeekDayChoices.In(wording, static_cast<size_t>(WeekDayEntry(static_cast<int>(value))));
        break;
    case SettingBatteryDay:
        if (Within(value, DayChoices.Count()))
            return DayChoices.In(wording, static_cast<size_t>(value));
        break;
    default: break;
    }
    return wxString::Format("%lld", value);
}

// Puts the kind first, then the day or weekday, then the hour: monthly with day 14 and hour 7
// reads "monthly, 15th, 7:00 AM". A part the kind does not use is left out, whatever number it
// holds.
wxString ScheduleInWords(long long interval, long long hour, long long weekday, long long day,
                         Wording wording)
{
    wxString words = ValueInWords(SettingBatteryInterval, interval, wording);
    // What each kind takes from the lists, as the page enables them.
    switch (interval)
    {
    case BatteryIntervalMonthly: words << ", " << ValueInWords(SettingBatteryDay, day, wording); break;
    case BatteryIntervalWeekly:
        words << ", " << ValueInWords(SettingBatteryWeekday, weekday, wording);
        break;
    default: break;
    }
    // The other kinds run at no set hour, so they end after their own name.
    if (interval == BatteryIntervalMonthly || interval == BatteryIntervalWeekly ||
        interval == BatteryIntervalDaily)
        words << ", " << ValueInWords(SettingBatteryHour, hour, wording);
    return words;
}
