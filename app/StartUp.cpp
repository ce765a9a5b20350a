#include "app/StartUp.h"

#include "ui/preferences/InterfaceLanguage.h"

#include <wx/config.h>
#include <wx/stdpaths.h>

bool PrepareStart(wxAppConsole& app)
{
    app.SetVendorName("Korvalen GmbH");
    app.SetAppName("Marrowby");
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    // A settings store opened before (a test's) is the one read.
    const wxConfigBase* settings = wxConfigBase::Get(true);
    // "57" is the value read when nothing was ever chosen; it names no
    // language the tool has, so the texts stay English.
    return UseInterfaceLanguage(CatalogueLanguage(settings->Read(kLanguageKey, "57")));
}
