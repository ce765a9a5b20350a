#pragma once

#include "device/DeviceSettings.h"
#include "device/Wording.h"
#include "link/bridge/DeviceType.h"
#include "link/ConfigWord.h"

#include <initializer_list>
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

// The settings in a technician's words: the Settings page's captions and the
// texts of its lists, one table for the page, the comparison before a load,
// the settings file's comments and the command line.

// A fixed list of texts marked for the catalogue. The lists are built before
// the program has chosen its language, so a text is translated each time it
// is read. The combo boxes they fill are read and set by index.
class TranslatedList
{
public:
    TranslatedList(std::initializer_list<const char*> texts) : m_texts(texts) {}

    size_t Count() const { return m_texts.size(); }
    wxString operator[](size_t index) const;
    wxString In(Wording wording, size_t index) const;
    // Every entry, translated: what a combo box is filled with.
    wxArrayString Translated() const;

private:
    std::vector<const char*> m_texts;
};

// Index = hour of the day 0..23.
extern const TranslatedList HourChoices;
// Index i = day i + 1 of the month.
extern const TranslatedList DayChoices;
// Monday first; the device numbers Sunday 0 (WeekDayEntry).
extern const TranslatedList WeekDayChoices;
// Index = the building model's operating mode 0..3.
extern const TranslatedList ModeChoices;
// Index = the device's battery test interval 0..4: disabled, monthly, weekly,
// daily, when becoming set (the order of the radio buttons differs).
extern const TranslatedList ScheduleChoices;

// The weekday list's entry for the device's weekday number (Sunday 0).
int WeekDayEntry(int deviceWeekday);

// The name an input, output or sabotage switch has on the model's page; an
// input of the building model as its operating mode names it.
wxString InputName(DeviceType model, int mode, int input, Wording wording = Wording::Window);
wxString OutputName(DeviceType model, int output, Wording wording = Wording::Window);
wxString SabotageName(int sabotage, Wording wording = Wording::Window);

// An option of the configuration word as the page captions it. Those of
// inputs and outputs carry the model's (and mode's) name of the input or
// output; the others read alike on every model.
wxString OptionCaption(DeviceType model, int mode, ConfSetting option,
                       Wording wording = Wording::Window);
wxString OptionCaption(ConfSetting option, Wording wording = Wording::Window);
// A check box's or toggle's state: "on" or "off".
wxString OptionState(bool on, Wording wording = Wording::Window);
// The options of the model's word, in the request's order.
std::vector<ConfSetting> OptionsOf(DeviceType model);

// A setting's value as the page shows it: a list's entry, seconds where the
// page gives them, "enabled" or "disabled"; a number the page has no word
// for as the number. Not for the configuration word, which is its options.
wxString ValueInWords(SettingId setting, long long value, Wording wording = Wording::Window);
// The battery test as the technician chose it: the kind and what it uses of
// the lists ("weekly, Monday, 7:00 AM").
wxString ScheduleInWords(long long interval, long long hour, long long weekday, long long day,
                         Wording wording = Wording::Window);
