#pragma once

#include <wx/language.h>
#include <wx/string.h>

// How the journal writes an entry's date and time, in the list and in the
// saved file: two patterns of the C library's strftime.
struct JournalMomentFormat
{
    wxString date = "%x";
    wxString time = "%X";
};

// The date and time as a reader of the language writes them. The program
// keeps the C library's own ("C") time formats, which are English; German
// takes the system's German locale where it has one, and otherwise the form
// every German reads, 10.12.2026 and 14:05:09: the C library's 12/10/26 would
// read as the 12th of October.
JournalMomentFormat MomentFormatFor(wxLanguage language);
