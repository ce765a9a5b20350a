// The language table apart from the dialog that offers it, so that what
// needs the table alone (the unit tests) builds without the window.
#include "ui/frame/LanguageChoice.h"

#include <wx/language.h>

const wxArrayString langNames = [] {
    wxArrayString names;
    names.Add("Deutsch");
    names.Add("English");
    return names;
}();

const long langIds[2] = {wxLANGUAGE_GERMAN, wxLANGUAGE_ENGLISH};
