#include "ui/preferences/InterfaceLanguage.h"

#include <clocale>
#include <cstdlib>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

namespace
{
// GTK draws the stock buttons of the toolkit's dialogs (OK, Cancel) and its
// file chooser with texts from its own catalogues, which follow the C
// library's message category alone. Only that category is switched; the
// number, date and character formats stay those the program started with.
// "C.UTF-8" with LANGUAGE names the language without needing a German locale
// installed on the system (gettext ignores LANGUAGE only in plain "C").
// On Windows the toolkit draws those buttons itself, with texts from its own
// catalogue, which the translations below load.
void UseSystemMessagesIn([[maybe_unused]] wxLanguage language)
{
#ifdef __WXGTK__
    if (language == wxLANGUAGE_GERMAN)
    {
        setenv("LANGUAGE", "de", 1);
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    else
        std::setlocale(LC_MESSAGES, "C"); // as the toolkit leaves it
#endif
}

// Run from the build folder the catalogue lies beside the executable;
// installed, under the prefix's share/locale.
void AddCatalogueFolders()
{
    const wxStandardPaths& paths = wxStandardPaths::Get();
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(
        wxFileName(paths.GetExecutablePath()).GetPath() + "/locale");
#ifndef __WXMSW__
    // Installed on Linux, under the prefix's share/locale; on Windows the
    // catalogues lie beside the executable alone.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(paths.GetInstallPrefix() + "/share/locale");
#endif
}
} // namespace

wxLanguage CatalogueLanguage(const wxString& stored)
{
    long number = 0;
    if (stored.ToLong(&number) && number == wxLANGUAGE_GERMAN)
        return wxLANGUAGE_GERMAN;
    return wxLANGUAGE_ENGLISH;
}

bool UseInterfaceLanguage(wxLanguage language)
{
    UseSystemMessagesIn(language);
    if (language != wxLANGUAGE_GERMAN)
    {
        wxTranslations::Set(nullptr);
        return true;
    }

    // Only the texts change, through the toolkit's translations. A wxLocale
    // would also switch the C library's number and date formats, and the
    // device's protocol numbers and the journal's date columns are written
    // and read with those formats as they are.
    auto* translations = new wxTranslations;
    translations->SetLanguage(language);
    wxTranslations::Set(translations);

    AddCatalogueFolders();
    // The toolkit's catalogue first: a catalogue added later wins where both
    // translate the same text.
    translations->AddStdCatalog();
    if (translations->AddCatalog("marrowby"))
        return true;
    // Half a language would be worse than none.
    UseInterfaceLanguage(wxLANGUAGE_ENGLISH);
    return false;
}

wxLanguage InterfaceLanguageInUse()
{
    const wxTranslations* translations = wxTranslations::Get();
    return translations && translations->IsLoaded("marrowby") ? wxLANGUAGE_GERMAN : wxLANGUAGE_ENGLISH;
}

wxString TranslatedInto(wxLanguage language, const wxString& text)
{
    if (language != wxLANGUAGE_GERMAN)
        return text;
    // A catalogue of its own: the one in use stays that of the running window.
    wxTranslations translations;
    translations.SetLanguage(language);
    AddCatalogueFolders();
    if (!translations.AddCatalog("marrowby"))
        return text;
    const wxString* translated = translations.GetTranslatedString(text, "marrowby");
    return translated ? *translated : text;
}
