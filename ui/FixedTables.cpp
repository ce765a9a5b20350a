#include "ui/FixedTables.h"

#include <wx/intl.h>

wxString TranslatedList::operator[](size_t index) const
{
    return wxGetTranslation(m_texts[index]);
}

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

const TranslatedList WeekDayChoices = {
    wxTRANSLATE("Monday"), wxTRANSLATE("Tuesday"), wxTRANSLATE("Wednesday"),
    wxTRANSLATE("Thursday"), wxTRANSLATE("Friday"), wxTRANSLATE("Saturday"),
    wxTRANSLATE("Sunday"),
};

const TranslatedList ModeChoices = {
    wxTRANSLATE("normal mode: three triggers ored"),
    wxTRANSLATE("area mode: two arming areas with one verification and one trigger each"),
    wxTRANSLATE("panic mode: one arming area and one panic button with set/unset"),
    wxTRANSLATE("Orrisbind mode"),
};

const TranslatedList BatteryWarnings = {
    wxTRANSLATE("Attention!\nAutomatic battery test is disabled!"),
    wxTRANSLATE("Attention!\nBattery test will only be performed\nwhen machine isn't armed!"),
    wxTRANSLATE("Attention!\nBattery test will be\nperformed 20 seconds after\nmachine is beeing set!"),
};

// Plain RGB values: building a wxColour needs no toolkit initialisation.
const wxColour InputGroups[3] = {
    wxColour(230, 230, 230),
    wxColour(192, 252, 208),
    wxColour(192, 222, 252),
};
