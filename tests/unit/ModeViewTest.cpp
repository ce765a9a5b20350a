/*
 * Checks the captions, colour groups and enable rules that ModeInputViews returns for the six
 * inputs in operating modes 0 to 3. The expected table is indexed by mode, then by input counted
 * from 0, and is compared field by field with the returned vector. A number outside 0 to 3 must
 * give an empty vector.
 */
#include "device/ModeView.h"

#include <gtest/gtest.h>

namespace
{
// Colour group expected for input 6 in modes 0 to 2; in mode 3 that input belongs to group 0 like
// the others.
constexpr int Keep = -1;
using E = EnableRule;

struct Expected
{
    const char* name;
    int colourGroup;
    EnableRule enable;
};
} // namespace

TEST(ModeView, EachModeGivesAllSixInputs)
{
    const Expected modes[4][6] = {
        {{"Input 1: set/unset", 0, E::Forced},
         {"Input 2: verification", 1, E::Editable},
         {"Input 3: trigger 1", 1, E::Editable},
         {"Input 4: trigger 2", 1, E::Editable},
         {"Input 5: trigger 3", 1, E::Editable},
         {"Input 6: fire alarm", Keep, E::Editable}},
        {{"Input 1: set/unset", 0, E::Unchanged},
         {"Input 2: verification 1", 1, E::Unchanged},
         {"Input 3: trigger 1", 1, E::Unchanged},
         {"Input 4: verification 2", 2, E::Editable},
         {"Input 5: trigger 2", 2, E::Editable},
         {"Input 6: fire alarm", Keep, E::Unchanged}},
        {{"Input 1: set/unset", 1, E::Unchanged},
         {"Input 2: verification", 1, E::Unchanged},
         {"Input 3: trigger", 1, E::Unchanged},
         {"Input 4: set/unset panic button", 2, E::Forced},
         {"Input 5: panic button", 2, E::Forced},
         {"Input 6: fire alarm", Keep, E::Unchanged}},
        {{"Input 1: set/unset", 0, E::Forced},
         {"Input 2: verification", 0, E::On},
         {"Input 3: trigger 1", 0, E::On},
         {"Input 4: trigger 2", 0, E::On},
         {"Input 5: trigger 3", 0, E::On},
         {"Input 6: fire alarm", 0, E::On}},
    };
    for (int mode = 0; mode < 4; ++mode)
    {
        const std::vector<ModeInputView> views = ModeInputViews(mode);
        // Must end the test on a wrong size, since the loop below reads views[0] to views[5].
        ASSERT_EQ(6u, views.size()) << "mode " << mode;
        for (int input = 0; input < 6; ++input)
        {
            // Captions count inputs from 1, so a failure at index 3 is reported as input 4.
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", input " << input + 1);
            EXPECT_EQ(wxString(modes[mode][input].name), views[input].name);
            EXPECT_EQ(modes[mode][input].colourGroup, views[input].colourGroup);
            EXPECT_EQ(modes[mode][input].enable, views[input].enable);
        }
    }
}

TEST(ModeView, ModesOutsideZeroToThreeChangeNothing)
{
    for (int mode : {-1, 4, 7, 255})
        EXPECT_TRUE(ModeInputViews(mode).empty()) << "mode " << mode;
}
