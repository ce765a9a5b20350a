#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

wxString MakeScratchFolder(const wxString& purpose)
{
    const wxString folder = wxFileName::CreateTempFileName("marrowby-" + purpose);
    if (folder.empty() || !wxRemoveFile(folder) || !wxMkdir(folder))
    {
        ADD_FAILURE() << "no scratch folder for " << purpose << " could be made";
        return wxEmptyString;
    }
    return folder;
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
