#pragma once

#include "journal/JournalData.h"

#include <cstddef>
#include <string>
#include <wx/string.h>

// A journal file as the tool saves it (see JournalCsvText), read back: a
// header line in English or German, then one line per entry, four fields in
// double quotes separated by commas, the type named in the header's language.
// Nothing inside a field is escaped, so the description is everything between
// the third separator and the line's last quote, quotes included. Lines end in
// CR LF or LF; a byte order mark and blank lines at the end are passed over.
struct JournalCsvReading
{
    ArrayOfJournalData entries; // in the file's order
    size_t badLine = 0;         // the first line that does not read, from 1; 0 if none
    wxString badText;           // that line as far as it can be shown
};

JournalCsvReading ReadJournalCsv(const std::string& bytes);
