#pragma once

#include "journal/JournalData.h"

#include <cstddef>
#include <vector>
#include <wx/string.h>

// What the technician asked the Journal page to show: the entry types
// switched on, and a text the description must contain (letters compared
// without regard to case; blanks around it do not count; empty finds all).
struct JournalFilter
{
    bool showType[3] = {true, true, true}; // by JournalEntryType
    wxString search;
};

// The entries a filter shows, as indices into the whole list in its order,
// and the counts of the whole list whatever the filter.
struct JournalSelection
{
    std::vector<unsigned> shown;
    size_t entries = 0;
    size_t errors = 0;
    size_t warnings = 0;
};

JournalSelection SelectJournalEntries(const ArrayOfJournalData& entries, const JournalFilter& filter);

// The line above the list: "4,210 entries: 12 errors, 57 warnings; 69 shown",
// in the language in use, numbers grouped as that language groups them.
wxString JournalCountsText(const JournalSelection& selection);

// The number with its thousands grouped by the separator: 4210 -> "4,210".
wxString GroupedNumber(size_t number, const wxString& separator);

// The number grouped as the language in use groups it: "4,210", "4.210".
wxString NumberInLanguage(size_t number);
