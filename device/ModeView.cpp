/*
 * Holds what each of the four operating modes makes of the six inputs and hands it out as names,
 * colour groups and enable rules. One constant table is the only source: ModeInputViews gives a
 * whole mode, translated for display, and ModeInputName a single name in either wording. The
 * colours and rules are only passed on here, not applied.
 */
#include "device/ModeView.h"

#include <wx/intl.h>

namespace
{
constexpr int KeepColour = -1;
constexpr int Grey = 0;
constexpr int Green = 1;
constexpr int Blue = 2;

// The name stays the untranslated literal, so the table can be constexpr and one entry serves both
// wordings.
struct InputRow
{
    const char* name;
    int colourGroup;
    EnableRule enable;
};

// Both counts size the table and bound the checks below, so a new mode needs its rows and the
// raised count together.
constexpr int ModeCount = 4;
constexpr int InputCount = 6;

// Inputs that act together in a mode share a colour: in normal mode the
// verification and the three triggers; in area mode the two areas; in panic
// mode the arming area and the panic button. The linking mode has no groups.
constexpr InputRow ModeTable[ModeCount][InputCount] = {
    {
        {wxTRANSLATE("Input 1: set/unset"), Grey, EnableRule::Forced},
        {wxTRANSLATE("Input 2: verification"), Green, EnableRule::Editable},
        {wxTRANSLATE("Input 3: trigger 1"), Green, EnableRule::Editable},
        {wxTRANSLATE("Input 4: trigger 2"), Green, EnableRule::Editable},
        {wxTRANSLATE("Input 5: trigger 3"), Green, EnableRule::Editable},
        {wxTRANSLATE("Input 6: fire alarm"), KeepColour, EnableRule::Editable},
    },
    {
        {wxTRANSLATE("Input 1: set/unset"), Grey, EnableRule::Unchanged},
        {wxTRANSLATE("Input 2: verification 1"), Green, EnableRule::Unchanged},
        {wxTRANSLATE("Input 3: trigger 1"), Green, EnableRule::Unchanged},
        {wxTRANSLATE("Input 4: verification 2"), Blue, EnableRule::Editable},
        {wxTRANSLATE("Input 5: trigger 2"), Blue, EnableRule::Editable},
        {wxTRANSLATE("Input 6: fire alarm"), KeepColour, EnableRule::Unchanged},
    },
    {
        {wxTRANSLATE("Input 1: set/unset"), Green, EnableRule::Unchanged},
        {wxTRANSLATE("Input 2: verification"), Green, EnableRule::Unchanged},
        {wxTRANSLATE("Input 3: trigger"), Green, EnableRule::Unchanged},
        {wxTRANSLATE("Input 4: set/unset panic button"), Blue, EnableRule::Forced},
        {wxTRANSLATE("Input 5: panic button"), Blue, EnableRule::Forced},
        {wxTRANSLATE("Input 6: fire alarm"), KeepColour, EnableRule::Unchanged},
    },
    {
        {wxTRANSLATE("Input 1: set/unset"), Grey, EnableRule::Forced},
        {wxTRANSLATE("Input 2: verification"), Grey, EnableRule::On},
        {wxTRANSLATE("Input 3: trigger 1"), Grey, EnableRule::On},
        {wxTRANSLATE("Input 4: trigger 2"), Grey, EnableRule::On},
        {wxTRANSLATE("Input 5: trigger 3"), Grey, EnableRule::On},
        {wxTRANSLATE("Input 6: fire alarm"), Grey, EnableRule::On},
    },
};
} // namespace

std::vector<ModeInputView> ModeInputViews(int mode)
{
    std::vector<ModeInputView> views;
    if (mode < 0 || mode >= ModeCount)
        return views;

    // The column order is the input order, so the first view is input 1. Names are looked up at
    // each call and follow the language set at that time.
    for (const InputRow& row : ModeTable[mode])
        views.push_back({wxGetTranslation(row.name), row.colourGroup, row.enable});
    return views;
}

wxString ModeInputName(int mode, int input, Wording wording)
{
    if (mode < 0 || mode >= ModeCount || input < 1 || input > InputCount)
        return wxString();
    // Inputs count from 1 and columns from 0: mode 2, input 5 reads column 4, "Input 5: panic
    // button".
    const char* name = ModeTable[mode][input - 1].name;
    return wording == Wording::English ? wxString(name) : wxGetTranslation(name);
}
