#pragma once

#include "journal/JournalData.h"

#include <cstddef>
#include <string>
#include <wx/string.h>

// A journal file read back: a header line in English or German, then one line
// per entry, four fields, the type named in the header's language. As the
// tool saves it (see JournalCsvText) each field is in double quotes, the
// fields are separated by commas, and nothing inside is escaped, so that the
// description is everything between the third separator and the line's last
// quote. As a spreadsheet saves it again, the separator may be a semicolon or
// a tab, as the header shows; fields may stand without quotes, a quoted one
// has its quotes doubled, and empty fields may follow the four; text that is
// not UTF-8 is read as Windows-1252. Lines end in CR LF or LF; a byte order
// mark and blank lines at the end are passed over.
struct JournalCsvReading
{
    ArrayOfJournalData entries; // in the file's order
    size_t badLine = 0;         // the first line that does not read, from 1; 0 if none
    wxString badText;           // that line as far as it can be shown
};

JournalCsvReading ReadJournalCsv(const std::string& bytes);
