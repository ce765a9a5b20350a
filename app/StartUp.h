#pragma once

#include <wx/app.h>

// What every start does before the window exists: names the settings store
// (in the user's configuration folder, ~/.config/Marrowby.conf) and makes the
// texts come in the language chosen there. False when that language's
// catalogue is not found; the texts then stay English.
bool PrepareStart(wxAppConsole& app);
