#include "app/StartUp.h"

#include "app/InterfaceLanguage.h"

#include <wx/config.h>
#include <wx/stdpaths.h>

bool PrepareStart(wxApp& app)
{
    app.SetVendorName("Korvalen GmbH");
    app.SetAppName("Marrowby");
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    // A settings store opened before (a test's) is the one read.
    const wxConfigBase* settings = wxConfigBase::Get(true);
    return UseInterfaceLanguage(CatalogueLanguage(settings->Read(kLanguageKey, wxString())));
}
