#pragma once

#include <wx/language.h>
#include <wx/string.h>

// The settings entry that holds the technician's language: the toolkit's
// number of the language, in decimal.
inline constexpr char kLanguageKey[] = "/Lang";

// The language the stored entry asks for: German for the number of
// wxLANGUAGE_GERMAN, English (the texts as written in the code) for anything
// else, an empty or unreadable entry and older numbers included.
wxLanguage CatalogueLanguage(const wxString& stored);

// Makes every text looked up from now on come in this language: German loads
// the tool's catalogue and the toolkit's own (stock buttons); English drops
// any catalogue loaded before. False when the tool's German catalogue is not
// found; everything then stays English, the toolkit's texts included.
bool UseInterfaceLanguage(wxLanguage language);

// The language the window's texts come in now: German while the tool's
// German catalogue is in use, English otherwise.
wxLanguage InterfaceLanguageInUse();

// The text as it reads in the language given, whatever language is in use:
// for a word in the language just chosen. The text itself when there is no
// translation of it.
wxString TranslatedInto(wxLanguage language, const wxString& text);
