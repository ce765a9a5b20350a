// The building model's battery-test schedule from the technician's side: what
// each schedule button enables and explains, and the request each choice sends.
#include "tests/support/GuiFixture.h"
#include "tests/support/TechnicianActions.h"
#include "ui/controls/FixedTables.h"

namespace
{
// Starts each test with an identified building model whose armed check is answered, so what a test
// reads from Written() comes from its own actions.
class BatteryScheduleTest : public GuiTest
{
protected:
    void SetUp() override
    {
        AddDevice("Stornavelquin");
        CreateFrame();
        Deliver("IDStornavelquin v. 2.3");
        Deliver("RI0");
        // Written() hands over what was sent and empties it; without this call the handshake's
        // requests would stand in front of the first SB line a test compares.
        Written();
    }
};

// The button is fetched through a function because the table is built before the view it is taken
// from.
struct ButtonCase
{
    const char* name;
    wxRadioButton* (*button)(frmOptionsTestAccess::View&);
    bool hour, weekday, day;
    // Index into BatteryWarnings, 0 to 2.
    int note;
    const char* request; // with 7:00 AM, Sunday and the 1st chosen
};

TEST_F(BatteryScheduleTest, EachScheduleButtonSetsTheListsTheNoteAndSendsTheKind)
{
    using V = frmOptionsTestAccess::View;
    // After SB come four two-digit hex fields: kind, hour, weekday, day. The kinds do not follow
    // the order of the buttons: daily is 03, monthly 01. Sunday, the seventh entry, goes out as
    // 00, and the 1st also as 00, since days count from zero.
    const ButtonCase cases[] = {
        {"disabled", [](V& v) { return v.settings.m_rbBatteryDisabled; }, false, false, false, 0, "SB00070000\r"},
        {"daily", [](V& v) { return v.settings.m_rbBatteryDaily; }, true, false, false, 1, "SB03070000\r"},
        {"weekly", [](V& v) { return v.settings.m_rbBatteryWeekly; }, true, true, false, 1, "SB02070000\r"},
        {"monthly", [](V& v) { return v.settings.m_rbBatteryMonthly; }, true, false, true, 1, "SB01070000\r"},
        {"when becoming set", [](V& v) { return v.settings.m_rbBatteryArmed; }, false, false, false, 2,
         "SB04070000\r"},
    };
    auto v = View();
    // Setting a selection from code raises no event, so nothing is sent before the first click.
    v.settings.m_cmbBatteryHour->SetSelection(7);
    v.settings.m_cmbBatteryWeekDay->SetSelection(6);
    v.settings.m_cmbBatteryDay->SetSelection(0);
    for (const ButtonCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Click(c.button(v));
        EXPECT_EQ(Written(), c.request) << "the lists are sent whatever the kind needs";
        EXPECT_EQ(v.settings.m_cmbBatteryHour->IsEnabled(), c.hour);
        EXPECT_EQ(v.settings.m_cmbBatteryWeekDay->IsEnabled(), c.weekday);
        EXPECT_EQ(v.settings.m_cmbBatteryDay->IsEnabled(), c.day);
        EXPECT_EQ(v.settings.m_lblBatteryNote->GetLabel(), BatteryWarnings[c.note]);
    }
}

TEST_F(BatteryScheduleTest, AListChoiceSendsTheChosenKindWithTheNewValue)
{
    auto v = View();
    Choose(v.settings.m_cmbBatteryHour, 7);
    EXPECT_EQ(Written(), "SB0107ffff\r") << "no button yet: monthly; empty lists give ff";
    Click(v.settings.m_rbBatteryWeekly);
    // Drops the request the click itself sent, leaving the weekday choice's alone to compare.
    Written();
    Choose(v.settings.m_cmbBatteryWeekDay, 0);
    EXPECT_EQ(Written(), "SB020701ff\r") << "Monday, hour unchanged";
    // Entry 30 is the 31st, sent as hex 1e.
    Choose(v.settings.m_cmbBatteryDay, 30);
    EXPECT_EQ(Written(), "SB0207011e\r");
    EXPECT_TRUE(v.settings.m_rbBatteryWeekly->GetValue()) << "a list choice changes no button";
}

TEST_F(BatteryScheduleTest, ManualTestSendsTheListsAsTheyStand)
{
    auto v = View();
    v.settings.m_cmbBatteryHour->SetSelection(23);
    v.settings.m_cmbBatteryWeekDay->SetSelection(0);
    v.settings.m_cmbBatteryDay->SetSelection(30);
    Click(v.settings.m_btnBatteryManualTest);
    // Kind 05 stands for the manual test, with no schedule button chosen; hour 23 is hex 17 and
    // Monday is 01.
    EXPECT_EQ(Written(), "SB0517011e\r");
}
} // namespace

// Typed text would drop the selection, and the lists are sent by selection:
// a typed "13:00" went out as ff, a typed mode not at all.
TEST_F(BatteryScheduleTest, TheFourListsTakeAChoiceAndNoTyping)
{
    auto v = View();
    for (wxComboBox* list : {v.settings.m_cmbMode, v.settings.m_cmbBatteryHour, v.settings.m_cmbBatteryWeekDay, v.settings.m_cmbBatteryDay})
    {
        SCOPED_TRACE(list->GetName());
        // With a real entry chosen beforehand, a selection dropped by the typed text would show as
        // a changed index.
        list->SetSelection(1);
        const wxString chosen = list->GetValue();
        EXPECT_FALSE(list->IsEditable());
        list->SetValue("13:00");
        EXPECT_EQ(list->GetSelection(), 1);
        EXPECT_EQ(list->GetValue(), chosen);
    }
    Click(v.settings.m_btnBatteryManualTest);
    EXPECT_EQ(Written(), "SB05010201\r") << "1:00, Tuesday, the 2nd";
}
