#include "ui/preferences/SettingsStore.h"

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

// The settings file goes where the toolkit puts it (~/.config in the XDG
// layout), a folder a new account may not have yet; writing the file there
// would then fail with a box from the toolkit and store nothing. Private to
// the user, as that folder is meant to be.
wxConfigBase& WritableSettings()
{
    const wxString folder =
        wxFileConfig::GetLocalFile(wxTheApp->GetAppName(), wxCONFIG_USE_LOCAL_FILE).GetPath();
    if (!folder.empty() && !wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return *wxConfigBase::Get(true);
}
