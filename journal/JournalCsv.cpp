#include "journal/JournalCsv.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace
{
wxString CsvLine(const wxString& date, const wxString& time, const wxString& type,
                 const wxString& description)
{
    return "\"" + date + "\",\"" + time + "\",\"" + type + "\",\"" + description + "\"\r\n";
}
} // namespace

wxString JournalCsvText(const ArrayOfJournalData& entries)
{
    wxString text = CsvLine(_("Date"), _("Time"), _("Event-Type"), _("Description"));
    // Looked up once per export, not once per entry.
    const wxString typeNames[3] = {wxGetTranslation(JournalEntryTypeDesc[0]),
                                   wxGetTranslation(JournalEntryTypeDesc[1]),
                                   wxGetTranslation(JournalEntryTypeDesc[2])};
    for (const auto& entry : entries)
        text += CsvLine(entry->GetEventDate(), entry->GetEventTime(),
                        typeNames[entry->GetTypeValue()], entry->GetDescription());
    return text;
}

bool SaveJournalCsv(const wxString& path, const wxString& text)
{
    // The caller reports failures in its own words; the toolkit's log would
    // add a second message box of its own.
    wxLogNull quiet;
    // A folder in the way could not be replaced, and the temporary file made
    // for it would be left behind.
    if (path.empty() || wxFileName::DirExists(path))
        return false;
    if (wxFileName::FileExists(path) && !wxFileName::IsFileWritable(path))
        return false;
    wxTempFile file;
    if (!file.Open(path))
        return false;
    const wxScopedCharBuffer bytes = text.utf8_str();
    if (!file.Write(bytes.data(), bytes.length()))
    {
        file.Discard();
        return false;
    }
    return file.Commit();
}

wxString WithCsvExtension(const wxString& path)
{
    wxFileName name(path);
    if (name.GetExt().empty() && !name.GetName().empty())
        name.SetExt("csv");
    return name.GetFullPath();
}
