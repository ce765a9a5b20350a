#include "ui/controls/FixedTables.h"
#include "ui/controls/Images.h"
#include "ui/frame/LanguageChoice.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/language.h>

TEST(FixedTables, ListSizes)
{
    EXPECT_EQ(24u, HourChoices.Count());
    EXPECT_EQ(31u, DayChoices.Count());
    EXPECT_EQ(7u, WeekDayChoices.Count());
    EXPECT_EQ(4u, ModeChoices.Count());
    EXPECT_EQ(3u, BatteryWarnings.Count());
    EXPECT_EQ(2u, langNames.size());
}

TEST(FixedTables, HourNamesMidnightAndNoonApart)
{
    EXPECT_EQ("0:00 AM", HourChoices[0]);
    EXPECT_EQ("11:00 AM", HourChoices[11]);
    EXPECT_EQ("12:00 PM", HourChoices[12]);
    EXPECT_EQ("1:00 PM", HourChoices[13]);
    EXPECT_EQ("11:00 PM", HourChoices[23]);
}

TEST(FixedTables, ListEntries)
{
    EXPECT_EQ("1st", DayChoices[0]);
    EXPECT_EQ("2nd", DayChoices[1]);
    EXPECT_EQ("3rd", DayChoices[2]);
    EXPECT_EQ("11th", DayChoices[10]);
    EXPECT_EQ("21st", DayChoices[20]);
    EXPECT_EQ("22nd", DayChoices[21]);
    EXPECT_EQ("23rd", DayChoices[22]);
    EXPECT_EQ("31st", DayChoices[30]);
    EXPECT_EQ("Monday", WeekDayChoices[0]);
    EXPECT_EQ("Sunday", WeekDayChoices[6]);
    EXPECT_EQ("Orrisbind mode", ModeChoices[3]);
    EXPECT_EQ("Attention!\nAutomatic battery test is disabled!", BatteryWarnings[0]);
    EXPECT_EQ("Deutsch", langNames[0]);
    EXPECT_EQ("English", langNames[1]);
    EXPECT_EQ(wxLANGUAGE_GERMAN, langIds[0]);
    EXPECT_EQ(wxLANGUAGE_ENGLISH, langIds[1]);
}

// The colours are built during static initialisation, before the toolkit starts.
TEST(FixedTables, InputGroupColours)
{
    const unsigned char expected[3][3] = {{230, 230, 230}, {192, 252, 208}, {192, 222, 252}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(wxColour(expected[i][0], expected[i][1], expected[i][2]), InputGroups[i]) << i;
        EXPECT_EQ(wxALPHA_OPAQUE, InputGroups[i].Alpha()) << i;
    }
}

TEST(FixedTables, ImagesAreSixteenSquareWithTransparentCorners)
{
    for (const char* const* xpm : {dialog_accept_xpm, dialog_information_xpm, dialog_warning_xpm, dialog_error_xpm})
    {
        const wxImage image(xpm);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(16, image.GetWidth());
        EXPECT_EQ(16, image.GetHeight());
        ASSERT_TRUE(image.HasMask());
        EXPECT_TRUE(image.IsTransparent(0, 0));
        EXPECT_TRUE(image.IsTransparent(15, 0));
        EXPECT_FALSE(image.IsTransparent(8, 8));
    }
}
