#pragma once

#include <wx/arrstr.h>

// The languages the technician can choose, each in its own name so that it
// can be found whatever language the window speaks; never translated.
extern const wxArrayString langNames;
// The toolkit language of each entry of langNames, stored as the choice.
extern const long langIds[2];
