#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

// The name is made here: Windows keeps only three letters of a temporary
// file name's prefix, which would lose the "marrowby-" the removal looks for.
wxString MakeScratchFolder(const wxString& purpose)
{
    static unsigned made = 0;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const wxString name = wxString::Format("marrowby-%s-%lu-%u", purpose, wxGetProcessId(), ++made);
        const wxString folder = wxFileName(wxFileName::GetTempDir(), name).GetFullPath();
        if (!wxFileName::Exists(folder) && wxMkdir(folder, 0700))
            return folder;
    }
    ADD_FAILURE() << "no scratch folder for " << purpose << " could be made";
    return wxEmptyString;
}

bool IsScratchFolder(const wxString& folder)
{
    const wxFileName name = wxFileName::DirName(folder);
    if (folder.empty() || !name.IsAbsolute() || name.GetDirCount() < 2)
        return false;
    for (const wxString& part : name.GetDirs())
        if (part == ".." || part == ".")
            return false;
    return name.GetDirs().Last().StartsWith("marrowby-");
}

void RemoveScratchFolder(const wxString& folder)
{
    if (!IsScratchFolder(folder))
    {
        ADD_FAILURE() << "refused to remove \"" << folder << "\": not a scratch folder";
        return;
    }
    if (wxFileName::DirExists(folder))
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
