#pragma once

#include "device/Wording.h"

#include <vector>
#include <wx/string.h>

// How the building model's operating mode shows its six inputs: each input's
// name, the colour of the group it acts in and what happens to its enable mark.

enum class EnableRule
{
    Unchanged, // the enable mark is left as it is
    Forced,    // set and read-only: the mode cannot work without the input
    On,        // set, and the user may clear it
    Editable   // made editable, value kept
};

struct ModeInputView
{
    wxString name;   // translated
    int colourGroup; // index into InputGroups, -1 = colour unchanged
    EnableRule enable;
};

// The view of inputs 1..6 (in that order) for mode 0..3; empty for any other mode.
std::vector<ModeInputView> ModeInputViews(int mode);

// The name mode 0..3 gives input 1..6; empty for any other mode or input.
wxString ModeInputName(int mode, int input, Wording wording = Wording::Window);
