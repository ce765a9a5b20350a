/*
 * Keeps one folder per file kind in the per-user settings: a choice in one dialog is written under
 * its kind's key, and the next dialog of that kind reads it back.
 */
#include "ui/preferences/RememberedFolders.h"

#include "ui/preferences/SettingsStore.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace
{
wxString FolderKey(FileKind kind)
{
    switch (kind)
    {
    case FileKind::Journal: return "/Folders/Journal";
    case FileKind::Settings: return "/Folders/Settings";
    case FileKind::Firmware: return "/Folders/Firmware";
    }
    return "/Folders/Other";
}
} // namespace

wxString StartingFolder(FileKind kind)
{
    wxString folder;
    // A stored folder that is gone is passed over but not erased, so it serves again once it is
    // back.
    if (wxConfigBase::Get(true)->Read(FolderKey(kind), &folder) && wxFileName::DirExists(folder))
        return folder;
    return wxStandardPaths::Get().GetDocumentsDir();
}

void RememberFolderOf(FileKind kind, const wxString& chosenPath)
{
    wxFileName chosen(chosenPath);
    // A relative path would mean another folder in a session started elsewhere; "/data/fw/a.plom"
    // stores "/data/fw".
    chosen.MakeAbsolute();
    const wxString folder = chosen.GetPath();
    if (folder.empty())
        return;
    // Makes the settings file's folder if needed, which the flush below relies on.
    wxConfigBase& settings = WritableSettings();
    settings.Write(FolderKey(kind), folder);
    // Written at once, as the language is: a session that ends abruptly
    // would otherwise forget it.
    settings.Flush();
}
