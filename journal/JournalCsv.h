#pragma once

#include "journal/JournalList.h"

#include <wx/string.h>

// The journal as the CSV file a technician hands on: a header line and one
// line per entry, oldest first; four fields, each in double quotes, nothing
// inside them escaped; every line ends in CR LF; the type as its name.
wxString JournalCsvText(const ArrayOfJournalData& entries);

// Writes the text as UTF-8 without a byte order mark to path, or through a
// symbolic link to the file it points at. The text goes to a temporary file
// beside the target first, which replaces the target only once it is
// complete: a failure at any point leaves an existing file as it was and no
// partial file behind. Where no temporary file can be made there, the target
// is written in place. An existing file that may not be written is refused,
// as opening it for writing would be. False on any failure.
bool SaveJournalCsv(const wxString& path, const wxString& text);

// The path a journal is saved to: a name typed without an extension gets
// ".csv"; any other extension stays as typed.
wxString WithCsvExtension(const wxString& path);

// The name a save offers: the model whose journal it is and the day, as
// "PellomarixXL-journal-2026-12-16.csv", which sorts by day in a folder and
// says which device the file came from; "journal-2026-12-16.csv" without a
// model. The file's columns stay those every reader knows.
wxString OfferedJournalFileName(DeviceType model, const wxDateTime& day);
