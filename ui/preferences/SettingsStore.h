#pragma once

#include <wx/config.h>

// The per-user settings store, ready to be written: its folder made where the
// toolkit keeps it, should a new account not have it yet.
wxConfigBase& WritableSettings();
