#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>

#include <initializer_list>
#include <vector>

// A fixed list of texts marked for the catalogue. The lists are built before
// the program has chosen its language, so a text is translated each time it
// is read. The combo boxes they fill are read and set by index.
class TranslatedList
{
public:
    TranslatedList(std::initializer_list<const char*> texts) : m_texts(texts) {}

    size_t size() const { return m_texts.size(); }
    wxString operator[](size_t index) const;
    // Every entry, translated: what a combo box is filled with.
    wxArrayString Translated() const;

private:
    std::vector<const char*> m_texts;
};

// The main window's fixed tables.

// Index = hour of the day 0..23.
extern const TranslatedList HourChoices;
// Index i = day i + 1 of the month.
extern const TranslatedList DayChoices;
// Monday first; the device numbers Sunday 0, so map through the window's weekday codes.
extern const TranslatedList WeekDayChoices;
// Index = the building model's operating mode 0..3.
extern const TranslatedList ModeChoices;
// Battery notes: 0 test disabled, 1 daily/weekly/monthly, 2 when becoming set.
extern const TranslatedList BatteryWarnings;
// Colours that mark inputs acting together: light grey, light green, light blue.
extern const wxColour InputGroups[3];
