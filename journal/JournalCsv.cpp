#include "journal/JournalCsv.h"

#include "link/ModelNames.h"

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

namespace
{
// Where a save through a symbolic link must write: the file at the end of the
// chain of links, so that the links stay links. A chain that loops is left to
// fail on writing.
wxString LinkTarget(const wxString& path)
{
    wxFileName name(path);
    for (int hops = 0; hops < 40 && name.Exists(wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW); ++hops)
        name = name.ResolveLink();
    return name.GetFullPath();
}

bool WriteInPlace(const wxString& path, const wxScopedCharBuffer& bytes)
{
    wxFile file;
    if (!file.Create(path, true))
        return false;
    const bool written = file.Write(bytes.data(), bytes.length()) == bytes.length();
    return file.Close() && written;
}
} // namespace

bool SaveJournalCsv(const wxString& linkOrPath, const wxString& text)
{
    // The caller reports failures in its own words; the toolkit's log would
    // add a second message box of its own.
    wxLogNull quiet;
    if (linkOrPath.empty())
        return false;
    const wxString path = LinkTarget(linkOrPath);
    // A folder in the way could not be replaced, and the temporary file made
    // for it would be left behind.
    if (wxFileName::DirExists(path))
        return false;
    if (wxFileName::FileExists(path) && !wxFileName::IsFileWritable(path))
        return false;
    const wxScopedCharBuffer bytes = text.utf8_str();
    wxTempFile file;
    if (!file.Open(path))
    {
        // No new file can be made beside the target (a folder the technician
        // may not add to, holding a file they may write): written in place,
        // which an interruption can leave partial, rather than not at all.
        return WriteInPlace(path, bytes);
    }
    if (!file.Write(bytes.data(), bytes.length()))
    {
        file.Discard();
        return false;
    }
    return file.Commit();
}

wxString WithCsvExtension(const wxString& path)
{
    // The name is extended as typed; the rest of the path stays as it was.
    const wxFileName name(path);
    if (name.GetExt().empty() && !name.GetName().empty())
        return path + ".csv";
    return path;
}

wxString OfferedJournalFileName(DeviceType model, const wxDateTime& day)
{
    const wxString modelName = ModelName(model);
    return (modelName.empty() ? wxString() : modelName + "-") + "journal-" + day.FormatISODate() +
           ".csv";
}
