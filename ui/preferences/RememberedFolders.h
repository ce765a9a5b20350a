#pragma once

#include <wx/string.h>

// The kinds of file the tool's file dialogs choose; each kind remembers its
// own folder.
enum class FileKind
{
    Journal,  // saved and opened journals
    Settings, // settings files saved and loaded
    Firmware, // firmware images
};

// The folder a file dialog of this kind opens in: where the last file of the
// kind was chosen, in this session or an earlier one; before any, or once
// that folder is gone, the technician's documents folder.
wxString StartingFolder(FileKind kind);

// Keeps the folder of a file just chosen in the settings, for the next dialog
// of its kind and the next start.
void RememberFolderOf(FileKind kind, const wxString& chosenPath);
