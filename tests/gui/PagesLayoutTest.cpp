// The Settings and Service pages as built, before any device has answered:
// every control with its identifier, text and state, the layout cells that
// carry meaning, and the behaviour of the input indicator.
#include "tests/support/GuiFixture.h"
#include "ui/controls/InputCtrl.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/gbsizer.h>
#include <wx/image.h>
#ifdef __WXMSW__
#include <windows.h>
#endif

#include <vector>

namespace
{
using PagesLayoutTest = GuiTest;

// Text fields and combo boxes keep their text as a value, other controls as a label. wxTextEntry
// is a mix-in and no wxWindow, so the cast goes across the class hierarchy and gives null for a
// plain button, label or check box.
wxString TextOf(wxWindow* control)
{
    if (auto* entry = dynamic_cast<wxTextEntry*>(control))
        return entry->GetValue();
    return control->GetLabel();
}

// The controls are children of their wxStaticBox, so the parent's label is the group's title. The
// control must have a parent, since the pointer is used unchecked.
wxString GroupLabelOf(wxWindow* control)
{
    return control->GetParent()->GetLabel();
}

// Walks the window tree depth first and puts a match before its own descendants; siblings keep the
// order of the child list. The window passed in is not part of the result. Callers that take
// front() depend on this order and need at least one match.
template <typename T>
std::vector<T*> DescendantsOf(wxWindow* window)
{
    std::vector<T*> found;
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* match = dynamic_cast<T*>(child))
            found.push_back(match);
        // The search goes on below a child that matched as well, so a group box inside another
        // group box would be found too.
        for (T* inner : DescendantsOf<T>(child))
            found.push_back(inner);
    }
    return found;
}

// One row of the expected page. The control pointer is copied when the table is built, so the
// frame has to exist before that; a table cannot be shared between two frames.
struct ControlCase
{
    const char* name;
    wxWindow* control;
    // -1 (wxID_ANY) stands for "no identifier of its own" and is compared differently from the
    // others.
    int id;
    wxString text;
    const char* group; // label of the group box that is the control's parent
    // The control's own state, whatever the state of the group or page around it.
    bool enabled;
    bool shown;
};

// Checks each row against its live control, and that the control sits exactly two levels below the
// page: control, group box, page. It returns void because the ASSERT macros need that.
void ExpectControls(const std::vector<ControlCase>& cases, wxWindow* page)
{
    for (const ControlCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A null control ends this function, not the calling test: the rows after it go unchecked,
        // while the test continues with its next statement.
        ASSERT_NE(c.control, nullptr);
        // Controls created with wxID_ANY get a negative identifier of the toolkit's.
        if (c.id == wxID_ANY)
            EXPECT_LT(c.control->GetId(), 0);
        else
            EXPECT_EQ(c.control->GetId(), c.id);
        EXPECT_EQ(TextOf(c.control), c.text);
        EXPECT_EQ(GroupLabelOf(c.control), c.group);
        EXPECT_NE(dynamic_cast<wxStaticBox*>(c.control->GetParent()), nullptr);
        EXPECT_EQ(c.control->GetParent()->GetParent(), page) << "group boxes are the page's children";
        // IsThisEnabled and IsShown look at the control's own flags and leave its parents out.
        // "RTC installed" is therefore listed as shown, although its group box is hidden.
        EXPECT_EQ(c.control->IsThisEnabled(), c.enabled);
        EXPECT_EQ(c.control->IsShown(), c.shown);
    }
}

// Compares the freshly built Settings page with a table of identifiers, texts and states. The save
// and cancel buttons start disabled, and the "output 3 invert" pair and "level when armed" exist
// but start hidden.
TEST_F(PagesLayoutTest, SettingsControlsHaveTheirIdentifiersTextsAndStates)
{
    CreateFrame();
    auto v = View();
    // The Radio group's title is its check box; the box has no text of its own.
    const char* radio = "";
    // Identifiers are not unique here: both delays use 6025, the nine sequence fields 6028, date
    // and time 6005. That is why the rows name controls by pointer and not by a lookup of the
    // identifier.
    const std::vector<ControlCase> cases = {
        {"disarm stops fog", v.settings.m_chkDisarmStopsFog, 6024, "", "Inputs", true, true},
        {"AND", v.settings.m_tglInputAnd, 6031, "AND", "Inputs", true, true},
        {"mode", v.settings.m_cmbMode, 6023, "normal mode: three triggers ored", "Inputs", true, true},
        {"output state 1", v.settings.m_chkOutputState1, -1, "", "Outputs", false, true},
        {"output state 2", v.settings.m_chkOutputState2, -1, "", "Outputs", false, true},
        {"output state 3", v.settings.m_chkOutputState3, -1, "", "Outputs", false, true},
        {"output state 4", v.settings.m_chkOutputState4, -1, "", "Outputs", false, true},
        {"output 1", v.settings.m_lblOutput1, -1, "Output 1:", "Outputs", true, true},
        {"output 2", v.settings.m_lblOutput2, -1, "Output 2:", "Outputs", true, true},
        {"output 3", v.settings.m_lblOutput3, -1, "Output 3:", "Outputs", true, true},
        {"output 4", v.settings.m_lblOutput4, -1, "Output 4:", "Outputs", true, true},
        {"output test 1", v.settings.m_chkOutputTest1, 6037, "", "Outputs", true, true},
        {"output test 2", v.settings.m_chkOutputTest2, 6038, "", "Outputs", true, true},
        {"output test 3", v.settings.m_chkOutputTest3, 6039, "", "Outputs", true, true},
        {"output test 4", v.settings.m_chkOutputTest4, 6040, "", "Outputs", true, true},
        {"output test label 1", v.settings.m_lblOutputTest1, -1, "test", "Outputs", true, true},
        {"output test label 4", v.settings.m_lblOutputTest4, -1, "test", "Outputs", true, true},
        {"output enable 1", v.settings.m_chkOutputEnable1, 6032, "", "Outputs", true, true},
        {"output enable 2", v.settings.m_chkOutputEnable2, 6033, "", "Outputs", true, true},
        {"output enable 3", v.settings.m_chkOutputEnable3, 6034, "", "Outputs", true, true},
        {"output enable 4", v.settings.m_chkOutputEnable4, 6035, "", "Outputs", true, true},
        {"output enable label 1", v.settings.m_lblOutputEnable1, -1, "enable", "Outputs", true, true},
        {"output enable label 4", v.settings.m_lblOutputEnable4, -1, "enable", "Outputs", true, true},
        {"output 3 invert", v.settings.m_chkOutput3Invert, 6036, "", "Outputs", true, false},
        {"output 3 invert label", v.settings.m_lblOutput3Invert, -1, "inv.", "Outputs", true, false},
        {"delay armed->trigger", v.settings.m_txtDelayArmedTrigger, 6025, "", "Delay", true, true},
        {"delay trigger->fog", v.settings.m_txtDelayTriggerFog, 6025, "", "Delay", true, true},
        {"delay save", v.settings.m_btnDelaySave, 6026, "save", "Delay", false, true},
        {"delay cancel", v.settings.m_btnDelayCancel, 6027, "cancel", "Delay", false, true},
        {"fog 1", v.settings.m_txtSeqFog1, 6028, "", "Sequences", true, true},
        {"pause 1", v.settings.m_txtSeqPause1, 6028, "", "Sequences", true, true},
        {"fog 2", v.settings.m_txtSeqFog2, 6028, "", "Sequences", true, true},
        {"pause 2", v.settings.m_txtSeqPause2, 6028, "", "Sequences", true, true},
        {"fog 3", v.settings.m_txtSeqFog3, 6028, "", "Sequences", true, true},
        {"pause 3", v.settings.m_txtSeqPause3, 6028, "", "Sequences", true, true},
        {"fog 4", v.settings.m_txtSeqFog4, 6028, "", "Sequences", true, true},
        {"pause 4", v.settings.m_txtSeqPause4, 6028, "", "Sequences", true, true},
        {"fog 5", v.settings.m_txtSeqFog5, 6028, "", "Sequences", true, true},
        {"sequence save", v.settings.m_btnSeqSave, 6029, "save", "Sequences", false, true},
        {"sequence cancel", v.settings.m_btnSeqCancel, 6030, "cancel", "Sequences", false, true},
        {"faults", v.settings.m_txtFaults, -1, "no errors", "Faults", true, true},
        {"reset error", v.settings.m_btnResetError, 6041, "reset error", "Faults", true, true},
        {"date", v.settings.m_txtDate, 6005, "", "Date and Time", true, true},
        {"time", v.settings.m_txtTime, 6005, "", "Date and Time", true, true},
        {"set from PC", v.settings.m_btnSetDateTime, 6006, "set from PC", "Date and Time", true, true},
        {"radio installed", v.settings.m_chkRadioInstalled, 6011, "Radio installed", radio, true, true},
        {"radio stops fog", v.settings.m_chkRadioStopsFog, 6012, "Radio can terminate fog generation",
         radio, false, true},
        {"RTC installed", v.settings.m_chkRtcInstalled, 6009, "", "RTC-board", true, true},
        {"test button", v.settings.m_tglTestButton, 6042, "enable", "Test button", true, true},
        {"level when armed", v.settings.m_chkLevelWhenArmed, 6010, "enable level indicator when armed",
         "Level indicator", true, false},
        {"level actual", v.settings.m_txtLevelActual, -1, "", "Level indicator", false, true},
        {"level actual caption", v.settings.m_lblLevelActual, -1, "actual value:", "Level indicator", true,
         true},
        {"threshold", v.settings.m_txtThreshold, 6047, "", "Level indicator", true, true},
        {"threshold caption", v.settings.m_lblThreshold, -1, "threshold:", "Level indicator", true, true},
        {"threshold save", v.settings.m_btnThresholdSave, 6048, "save", "Level indicator", false, true},
        {"threshold cancel", v.settings.m_btnThresholdCancel, 6049, "cancel", "Level indicator", false,
         true},
        {"level gauge", v.settings.m_gaugeLevel, -1, "", "Level indicator", true, true},
        {"battery voltage", v.settings.m_txtBatteryVoltage, -1, "0V", "Battery", true, true},
        {"battery disabled", v.settings.m_rbBatteryDisabled, 6050, "", "Battery", true, true},
        {"battery daily", v.settings.m_rbBatteryDaily, 6051, "", "Battery", true, true},
        {"battery weekly", v.settings.m_rbBatteryWeekly, 6052, "", "Battery", true, true},
        {"battery monthly", v.settings.m_rbBatteryMonthly, 6053, "", "Battery", true, true},
        {"battery armed", v.settings.m_rbBatteryArmed, 6054, "", "Battery", true, true},
        {"battery disabled label", v.settings.m_lblBatteryDisabled, -1, "disabled", "Battery", true, true},
        {"battery daily label", v.settings.m_lblBatteryDaily, -1, "daily", "Battery", true, true},
        {"battery weekly label", v.settings.m_lblBatteryWeekly, -1, "weekly", "Battery", true, true},
        {"battery monthly label", v.settings.m_lblBatteryMonthly, -1, "monthly", "Battery", true, true},
        {"battery armed label", v.settings.m_lblBatteryArmed, -1, "when becoming set", "Battery", true, true},
        {"battery hour", v.settings.m_cmbBatteryHour, 6055, "", "Battery", true, true},
        {"battery weekday", v.settings.m_cmbBatteryWeekDay, 6056, "", "Battery", true, true},
        {"battery day", v.settings.m_cmbBatteryDay, 6057, "", "Battery", true, true},
        {"manual test", v.settings.m_btnBatteryManualTest, 6058, "manual test", "Battery", true, true},
        {"battery warning", v.settings.m_bmpBatteryWarning, -1, "", "Battery", true, true},
        {"battery note", v.settings.m_lblBatteryNote, -1,
         "Attention!\nBattery test will only be performed\nwhen machine isn't armed!", "Battery",
         true, true},
        {"service finished", v.settings.m_btnServiceFinished, 6062, "finished", "Service", true, true},
    };
    // The group boxes are children of the inner content panel, not of the page itself, so the
    // panel is passed as the page. The next check ties that panel to the page.
    ExpectControls(cases, v.settings.m_settingsContent);

    EXPECT_EQ(v.settings.m_settingsContent->GetParent(), v.m_pageSettings) << "scrolled as one panel";
    // An empty label would fit another untitled box just as well, so the Radio group is also
    // identified by its pointer.
    EXPECT_EQ(v.settings.m_chkRadioStopsFog->GetParent(), v.settings.m_grpRadio);
    EXPECT_EQ(v.settings.m_gaugeLevel->GetRange(), 100);
    EXPECT_EQ(v.settings.m_gaugeLevel->GetValue(), 0);
    EXPECT_TRUE(v.settings.m_bmpBatteryWarning->GetBitmap().IsOk());
    EXPECT_TRUE(v.settings.m_lblBatteryNote->HasFlag(wxALIGN_CENTRE_HORIZONTAL));
}

// Checks the eight input indicators of the Inputs group. The six inputs show both marks, the first
// sabotage switch shows neither, and the second shows the enable mark without the invert mark.
TEST_F(PagesLayoutTest, InputIndicatorsCarryTheirNamesAndMarks)
{
    CreateFrame();
    auto v = View();
    struct IndicatorCase
    {
        InputCtrl* control;
        int id;
        const char* name;
        bool enableShown;
        bool invertShown;
    };
    const IndicatorCase cases[] = {
        {v.settings.m_inputCtrl1, 6013, "Input 1:", true, true},
        {v.settings.m_inputCtrl2, 6014, "Input 2:", true, true},
        {v.settings.m_inputCtrl3, 6015, "Input 3:", true, true},
        {v.settings.m_inputCtrl4, 6016, "Input 4:", true, true},
        {v.settings.m_inputCtrl5, 6017, "Input 5:", true, true},
        {v.settings.m_inputCtrl6, 6018, "Input 6:", true, true},
        {v.settings.m_inputSabotage1, 6020, "1st sabotage switch", false, false},
        {v.settings.m_inputSabotage2, 6021, "2nd sabotage switch", true, false},
    };
    for (const IndicatorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->GetId(), c.id);
        EXPECT_EQ(c.control->GetParent(), v.settings.m_grpInputs);
        // The name has to be the first static text inside the indicator, ahead of the words "inv."
        // and "enable"; front() picks it by that order.
        EXPECT_EQ(DescendantsOf<wxStaticText>(c.control).front()->GetLabel(), c.name);
        // The mark identifiers repeat in every indicator. Searching from the indicator downwards
        // keeps the lookup within its own marks, where a search from the page would stop at the
        // first indicator's.
        EXPECT_EQ(c.control->FindWindow(ID_INPUT_ENABLE)->IsShown(), c.enableShown);
        EXPECT_EQ(c.control->FindWindow(ID_INPUT_INVERT)->IsShown(), c.invertShown);
    }
    EXPECT_EQ(v.settings.m_grpInputs->GetLabel(), "Inputs");
}

// Sweeps the whole Settings page by control type, so a check box or toggle added later is covered
// without a new table row.
TEST_F(PagesLayoutTest, NothingIsCheckedOrChosenBeforeTheDeviceReports)
{
    CreateFrame();
    auto v = View();
    // The sweep goes down into the indicators and into hidden groups. Get3StateValue also tells an
    // undetermined mark from an unchecked one, which matters for the three-state boxes.
    for (wxCheckBox* box : DescendantsOf<wxCheckBox>(v.m_pageSettings))
        EXPECT_EQ(box->Get3StateValue(), wxCHK_UNCHECKED) << box->GetId();
    for (wxToggleButton* toggle : DescendantsOf<wxToggleButton>(v.m_pageSettings))
        EXPECT_FALSE(toggle->GetValue()) << toggle->GetLabel();

    // The mode list is the exception to "nothing chosen": it starts on its first of four entries,
    // the text that the control table expects for it.
    EXPECT_EQ(v.settings.m_cmbMode->GetCount(), 4u);
    EXPECT_EQ(v.settings.m_cmbMode->GetSelection(), 0);
    // The lists are filled but have no selection, so their text is empty, as the control table
    // expects.
    for (wxComboBox* list : {v.settings.m_cmbBatteryHour, v.settings.m_cmbBatteryWeekDay, v.settings.m_cmbBatteryDay})
        EXPECT_EQ(list->GetSelection(), wxNOT_FOUND) << list->GetId();
    EXPECT_EQ(v.settings.m_cmbBatteryHour->GetCount(), 24u);
    EXPECT_EQ(v.settings.m_cmbBatteryWeekDay->GetCount(), 7u);
    // The day list has 31 entries whatever the month, as it is not tied to a particular one.
    EXPECT_EQ(v.settings.m_cmbBatteryDay->GetCount(), 31u);
}

// The radio buttons must release one another although labels and lists stand between them, and
// none may be chosen at the start.
TEST_F(PagesLayoutTest, TheFiveBatteryOptionsFormOneGroupWithNoneSelected)
{
    CreateFrame();
    auto v = View();
    wxRadioButton* const options[] = {v.settings.m_rbBatteryDisabled, v.settings.m_rbBatteryDaily,
                                      v.settings.m_rbBatteryWeekly, v.settings.m_rbBatteryMonthly,
                                      v.settings.m_rbBatteryArmed};
    // Collects the identifiers of all chosen options in the order of the array. Comparing the
    // whole list catches both faults at once: an option that was not chosen and an earlier one
    // that was not released.
    auto selected = [&] {
        std::vector<int> ids;
        for (wxRadioButton* option : options)
            if (option->GetValue())
                ids.push_back(option->GetId());
        return ids;
    };
    EXPECT_EQ(selected(), std::vector<int>{});
    // wxRB_GROUP on a later button would start a second group there, and wxRB_SINGLE would take a
    // button out of the group. In both cases two options could be chosen together.
    for (wxRadioButton* option : options)
        EXPECT_FALSE(option->HasFlag(wxRB_GROUP) || option->HasFlag(wxRB_SINGLE));

    // Choosing one option releases whichever was chosen before, across the
    // labels that stand between the buttons.
    v.settings.m_rbBatteryArmed->SetValue(true);
    EXPECT_EQ(selected(), std::vector<int>{ID_BATTERY_ARMED});
    // The choice moves from the last option to the first and then to the third, so releasing is
    // tried in both directions through the group.
    v.settings.m_rbBatteryDisabled->SetValue(true);
    EXPECT_EQ(selected(), std::vector<int>{ID_BATTERY_DISABLED});
    v.settings.m_rbBatteryWeekly->SetValue(true);
    EXPECT_EQ(selected(), std::vector<int>{ID_BATTERY_WEEKLY});
}

// A text control sends wxEVT_TEXT_ENTER only with the style wxTE_PROCESS_ENTER; without it the
// toolkit treats Enter as a navigation key. The test reads the style of the twelve edited fields.
TEST_F(PagesLayoutTest, EnterInTheEditedFieldsReachesTheSaveHandlers)
{
    CreateFrame();
    auto v = View();
    for (wxTextCtrl* field :
         {v.settings.m_txtDelayArmedTrigger, v.settings.m_txtDelayTriggerFog, v.settings.m_txtThreshold, v.settings.m_txtSeqFog1,
          v.settings.m_txtSeqPause1, v.settings.m_txtSeqFog2, v.settings.m_txtSeqPause2, v.settings.m_txtSeqFog3, v.settings.m_txtSeqPause3,
          v.settings.m_txtSeqFog4, v.settings.m_txtSeqPause4, v.settings.m_txtSeqFog5})
        EXPECT_TRUE(field->HasFlag(wxTE_PROCESS_ENTER)) << field->GetId();
    // These five fields must lack the style, so that Enter in them does not raise the event that
    // the edited fields use.
    for (wxTextCtrl* field : {v.settings.m_txtFaults, v.settings.m_txtDate, v.settings.m_txtTime, v.settings.m_txtLevelActual,
                              v.settings.m_txtBatteryVoltage})
        EXPECT_FALSE(field->HasFlag(wxTE_PROCESS_ENTER)) << field->GetId();
}

// The groups of each column of the page sizer, top to bottom, by their labels.
std::vector<std::vector<wxString>> ColumnsOf(wxWindow* page)
{
    std::vector<std::vector<wxString>> columns;
    // Each direct item of the page sizer has to be a sizer itself, one per column. A window or
    // spacer at this level has no sizer to return, and the inner loop would follow a null pointer.
    for (wxSizerItem* column : page->GetSizer()->GetChildren())
    {
        // The column is added before its items are read, so a column without groups still appears
        // as an empty list and changes the comparison.
        columns.emplace_back();
        // Spacers between the groups are passed over; what remains are the group boxes in their
        // order from top to bottom.
        for (wxSizerItem* item : column->GetSizer()->GetChildren())
            if (item->IsWindow())
                columns.back().push_back(item->GetWindow()->GetLabel());
    }
    return columns;
}

// Resizes one frame from wide to narrow and compares the groups of each column. A group moved,
// lost or doubled by the rearrangement changes the lists.
TEST_F(PagesLayoutTest, GroupsStandInAsManyColumnsAsTheWidthHoldsAndTheRtcGroupIsNeverShown)
{
    CreateFrame();
    auto v = View();
    // Faults and battery first, at the top left, in every arrangement.
    struct WidthCase
    {
        int frameWidth;
        std::vector<std::vector<wxString>> columns;
    };
    // Three columns at 1600, two at 1024, one at 600. Each arrangement holds the same eleven
    // groups: 4 + 2 + 5, 5 + 6, and 11. The empty label is the Radio group, and the RTC group is
    // in none of them.
    const WidthCase cases[] = {
        {1600,
         {{"Faults", "Battery", "Level indicator", "Service"},
          {"Inputs", "Outputs"},
          {"Date and Time", "Delay", "Sequences", "", "Test button"}}},
        {1024,
         {{"Faults", "Battery", "Inputs", "Delay", ""},
          {"Level indicator", "Outputs", "Date and Time", "Sequences", "Test button", "Service"}}},
        {600,
         {{"Faults", "Battery", "Level indicator", "Inputs", "Outputs", "Date and Time", "Delay",
           "Sequences", "", "Test button", "Service"}}},
    };
    // The column sizer belongs to the inner content panel, so the panel and not the page is handed
    // to ColumnsOf.
    wxWindow* groups = v.settings.m_settingsContent;
    for (const WidthCase& c : cases)
    {
        SCOPED_TRACE(c.frameWidth);
        ResizeFrame(c.frameWidth, 768);
        EXPECT_EQ(ColumnsOf(groups), c.columns);
        // The search is recursive, because the groups are items of the column sizers and not of
        // the top one. It confirms that the untitled box in the list is the Radio group.
        EXPECT_NE(groups->GetSizer()->GetItem(v.settings.m_grpRadio, true), nullptr);
    }

    wxWindow* rtcGroup = v.settings.m_chkRtcInstalled->GetParent();
    // Hiding the group is enough to hide its check box: the box keeps its own shown flag, and
    // IsShownOnScreen is false because a parent is hidden.
    EXPECT_FALSE(rtcGroup->IsShown());
    EXPECT_FALSE(v.settings.m_chkRtcInstalled->IsShownOnScreen());
    // The group is also in no sizer, so it takes up no room in a column.
    EXPECT_EQ(groups->GetSizer()->GetItem(rtcGroup, true), nullptr);

    // Without service mode the Service group still stands on the Settings page.
    EXPECT_FALSE(v.service.m_serviceMode);
    // IsShownOnScreen asks the parents too, so this passes only while the Settings page and the
    // frame are on show.
    EXPECT_TRUE(v.settings.m_btnServiceFinished->IsShownOnScreen());
}

// The expected place of a control in its grid. Positions are row first, then column, and spans are
// rows, then columns: {2, 3} with {2, 1} is row 2, column 3, two rows high.
struct CellCase
{
    const char* name;
    wxWindow* control;
    wxGBPosition cell;
    wxGBSpan span;
};

// Looks up the grid separately for each control, so one table may mix controls of several groups.
// It does not tell which grid a control is in; a test that cares compares the sizers itself.
void ExpectCells(const std::vector<CellCase>& cases)
{
    for (const CellCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* grid = dynamic_cast<wxGridBagSizer*>(c.control->GetContainingSizer());
        // Null means that the control is in no sizer, or directly in one of another kind. The
        // remaining rows are then skipped.
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetItemPosition(c.control), c.cell);
        EXPECT_EQ(grid->GetItemSpan(c.control), c.span);
    }
}

// Checks the cells of the Inputs group and then the pixels, since a right cell alone does not show
// that the toggle fills the height of both rows.
TEST_F(PagesLayoutTest, InputsGroupPutsTheAndToggleBesideInputsThreeAndFour)
{
    CreateFrame();
    auto v = View();
    const wxGBSpan one(1, 1);
    const wxGBSpan wide(1, 2);
    ExpectCells({
        {"input 1", v.settings.m_inputCtrl1, {0, 0}, wide},
        {"input 2", v.settings.m_inputCtrl2, {1, 0}, wide},
        {"input 3", v.settings.m_inputCtrl3, {2, 0}, wide},
        {"input 4", v.settings.m_inputCtrl4, {3, 0}, wide},
        {"input 5", v.settings.m_inputCtrl5, {4, 0}, wide},
        {"input 6", v.settings.m_inputCtrl6, {5, 0}, wide},
        {"AND", v.settings.m_tglInputAnd, {2, 3}, {2, 1}},
        {"disarm stops fog", v.settings.m_chkDisarmStopsFog, {6, 0}, one},
        {"sabotage 1", v.settings.m_inputSabotage1, {7, 0}, wide},
        {"sabotage 2", v.settings.m_inputSabotage2, {8, 0}, wide},
    });
    // The cell checks do not compare grids. This one makes sure that the check box shares its grid
    // with the inputs, so row 6 really is the row below input 6.
    EXPECT_EQ(v.settings.m_chkDisarmStopsFog->GetContainingSizer(), v.settings.m_inputCtrl1->GetContainingSizer());

    // The toggle reaches from the top of input 3 to the bottom of input 4.
    const wxRect toggle = v.settings.m_tglInputAnd->GetRect();
    // Both rectangles are relative to the Inputs group box, the common parent, and can be compared
    // directly.
    EXPECT_EQ(toggle.GetTop(), v.settings.m_inputCtrl3->GetRect().GetTop());
    // The toggle may end up to 6 pixels above the bottom of input 4. With that bottom at 120, a
    // toggle ending at 114 passes and one ending at 113 does not.
    EXPECT_GE(toggle.GetBottom(), v.settings.m_inputCtrl4->GetRect().GetBottom() - 6);
    EXPECT_GT(toggle.GetLeft(), v.settings.m_inputCtrl3->GetRect().GetRight());
}

// The mode list is not a cell of the input grid but an item of the group's outer sizer, below the
// grid. It can so span the full width, including the column of the AND toggle.
TEST_F(PagesLayoutTest, ModeListSpansTheInputsGroupBelowTheSabotageSwitches)
{
    CreateFrame();
    auto v = View();
    wxSizer* groupSizer = v.settings.m_grpInputs->GetSizer();
    ASSERT_EQ(v.settings.m_cmbMode->GetContainingSizer(), groupSizer);
    const wxSizerItemList& items = groupSizer->GetChildren();
    // Has to be an ASSERT, because the items are indexed right after it.
    ASSERT_EQ(items.size(), 3u) << "spacer, input grid, mode list";
    // Any control of the grid would do to find it; the sabotage switch is taken as the one in the
    // last row.
    EXPECT_EQ(items[1]->GetSizer(), v.settings.m_inputSabotage2->GetContainingSizer());
    EXPECT_EQ(items[2]->GetWindow(), v.settings.m_cmbMode);

    const wxRect mode = v.settings.m_cmbMode->GetRect();
    EXPECT_GE(mode.GetTop(), v.settings.m_inputSabotage2->GetRect().GetBottom());
    // The list runs from the left edge of the inputs to the right edge of the AND toggle, which is
    // the rightmost control of the grid.
    EXPECT_EQ(mode.GetLeft(), v.settings.m_inputCtrl1->GetRect().GetLeft());
    EXPECT_EQ(mode.GetRight(), v.settings.m_tglInputAnd->GetRect().GetRight());
}

// Samples one control per column of the outputs grid: state, name, test and its label, enable and
// its label, then the invert pair in columns 6 and 7. Row numbers are output numbers less one.
TEST_F(PagesLayoutTest, OnlyTheRowOfOutputThreeHasInvertCells)
{
    CreateFrame();
    auto v = View();
    const wxGBSpan one(1, 1);
    ExpectCells({
        {"state 1", v.settings.m_chkOutputState1, {0, 0}, one},
        {"name 2", v.settings.m_lblOutput2, {1, 1}, one},
        {"test 3", v.settings.m_chkOutputTest3, {2, 2}, one},
        {"test label 4", v.settings.m_lblOutputTest4, {3, 3}, one},
        {"enable 1", v.settings.m_chkOutputEnable1, {0, 4}, one},
        {"enable label 4", v.settings.m_lblOutputEnable4, {3, 5}, one},
        {"invert 3", v.settings.m_chkOutput3Invert, {2, 6}, one},
        {"invert label 3", v.settings.m_lblOutput3Invert, {2, 7}, one},
    });
    // The cast relies on the box standing in a grid bag sizer, which the row "invert 3" has just
    // checked.
    auto* grid = static_cast<wxGridBagSizer*>(v.settings.m_chkOutput3Invert->GetContainingSizer());
    // Rows 0, 1 and 3 are outputs 1, 2 and 4. The lookup also finds an item that reaches into a
    // cell by its span, so a wide control from column 5 would be noticed.
    for (int row : {0, 1, 3})
        for (int column : {6, 7})
            EXPECT_EQ(grid->FindItemAtPosition(wxGBPosition(row, column)), nullptr)
                << row << "," << column;
}

// Each schedule has its parameter in column 2 of its own row: hour for daily, weekday for weekly,
// day for monthly.
TEST_F(PagesLayoutTest, BatteryParametersStandBesideTheirSchedules)
{
    CreateFrame();
    auto v = View();
    const wxGBSpan one(1, 1);
    // The last four rows belong to the Level indicator group, which has a grid of its own. That is
    // why the voltage and the threshold caption can both stand at {0, 0}.
    ExpectCells({
        {"voltage", v.settings.m_txtBatteryVoltage, {0, 0}, {1, 4}},
        {"disabled", v.settings.m_rbBatteryDisabled, {1, 0}, one},
        {"disabled label", v.settings.m_lblBatteryDisabled, {1, 1}, one},
        {"daily", v.settings.m_rbBatteryDaily, {2, 0}, one},
        {"hour", v.settings.m_cmbBatteryHour, {2, 2}, one},
        {"warning", v.settings.m_bmpBatteryWarning, {2, 3}, one},
        {"weekly", v.settings.m_rbBatteryWeekly, {3, 0}, one},
        {"weekday", v.settings.m_cmbBatteryWeekDay, {3, 2}, one},
        {"note", v.settings.m_lblBatteryNote, {3, 3}, {2, 1}},
        {"monthly", v.settings.m_rbBatteryMonthly, {4, 0}, one},
        {"day", v.settings.m_cmbBatteryDay, {4, 2}, one},
        {"when becoming set", v.settings.m_rbBatteryArmed, {5, 0}, one},
        {"when becoming set label", v.settings.m_lblBatteryArmed, {5, 1}, one},
        {"manual test", v.settings.m_btnBatteryManualTest, {5, 2}, one},
        {"threshold caption", v.settings.m_lblThreshold, {0, 0}, {1, 2}},
        {"threshold", v.settings.m_txtThreshold, {0, 2}, one},
        {"actual caption", v.settings.m_lblLevelActual, {0, 3}, one},
        {"actual", v.settings.m_txtLevelActual, {0, 4}, one},
    });
}

TEST_F(PagesLayoutTest, GroupBoxesLeaveRoomForTheirTitleAndFrame)
{
    // The toolkit lays a box's own sizer out inside the box's title and frame
    // lines; a box no larger than its sizer cuts off its lowest controls.
    CreateFrame(true);
    auto v = View();
    // Counts the boxes examined. Without the count, a search that found no boxes would let the
    // test pass without a single comparison.
    int boxes = 0;
    // The two pages have different types; the casts give the list one common element type.
    for (wxWindow* page : {static_cast<wxWindow*>(v.m_pageSettings),
                           static_cast<wxWindow*>(v.m_pageService)})
    {
        for (wxStaticBox* box : DescendantsOf<wxStaticBox>(page))
        {
            // A hidden box, such as the RTC group, takes no part in the layout, so its size says
            // nothing.
            if (!box->IsShown())
                continue;
            SCOPED_TRACE(box->GetLabel());
            ++boxes;
            int top = 0;
            int other = 0;
            // The first value is the border at the top, which includes the title, the second that
            // of the other three sides. Height therefore needs top + other, width 2 * other. With
            // 20 and 5, content of 100 by 200 needs a box of at least 110 by 225.
            box->GetBordersForSizer(&top, &other);
            const wxSize content = box->GetSizer()->GetMinSize();
            EXPECT_GE(box->GetSize().y, content.y + top + other);
            EXPECT_GE(box->GetSize().x, content.x + 2 * other);
        }
    }
    // Eleven visible groups on the Settings page, the RTC group left out, and three on the Service
    // page: HEM, Journal and Firmware-Update.
    EXPECT_EQ(boxes, 11 + 3);
}

// Builds the frame twice, in normal and in service mode, and expects the same Service page
// controls in the same states both times.
TEST_F(PagesLayoutTest, ServicePageControlsExistInEveryMode)
{
    for (bool serviceMode : {false, true})
    {
        SCOPED_TRACE(serviceMode ? "service mode" : "normal mode");
        CreateFrame(serviceMode);
        auto v = View();
        // Rebuilt in each round, because its pointers belong to the frame of that round.
        const std::vector<ControlCase> cases = {
            {"setpoint", v.service.m_txtHemSetpoint, 6046, "", "HEM", true, true},
            {"clear journal", v.service.m_btnClearJournal, 6044, "clear", "Journal", true, true},
            {"firmware file", v.firmware.m_fpFirmware, -1, "", "Firmware-Update", true, true},
            {"firmware gauge", v.firmware.m_gaugeFirmware, -1, "", "Firmware-Update", true, true},
            {"start", v.firmware.m_btnFWStart, 6059, "start", "Firmware-Update", true, true},
            {"cancel", v.firmware.m_btnFWCancel, 6060, "cancel", "Firmware-Update", false, true},
        };
        ExpectControls(cases, v.m_pageService);
        EXPECT_EQ(v.service.m_grpHem, v.service.m_txtHemSetpoint->GetParent());

        EXPECT_TRUE(v.service.m_txtHemSetpoint->HasFlag(wxTE_PROCESS_ENTER));
        EXPECT_FALSE(v.service.m_btnClearJournal->GetBitmap().IsOk());
        EXPECT_EQ(v.firmware.m_fpFirmware->GetPath(), "");
        EXPECT_TRUE(v.firmware.m_fpFirmware->HasFlag(wxFLP_OPEN | wxFLP_FILE_MUST_EXIST |
                                            wxFLP_USE_TEXTCTRL | wxFLP_SMALL));
        EXPECT_EQ(v.firmware.m_gaugeFirmware->GetRange(), 100);
        EXPECT_EQ(v.firmware.m_gaugeFirmware->GetValue(), 0);

        // The firmware time-out belongs to the update the panel drives and waits for the first packet.
        ASSERT_NE(v.firmware.m_fwTimer, nullptr);
        EXPECT_EQ(v.firmware.m_fwTimer->GetId(), ID_FW_TIMER);
        // The timer's owner receives its events, so this must be the very operation object that
        // the page's firmware panel holds; the addresses are compared.
        EXPECT_EQ(v.firmware.m_fwTimer->GetOwner(), &v.m_pageService->Firmware().Operation());
        EXPECT_FALSE(v.firmware.m_fwTimer->IsRunning());

        // Destroy only marks a top-level window for deletion, which happens in the idle pass
        // below. Clearing the pointer keeps the fixture from holding a dead frame, and the pass
        // removes the old one before the next is built.
        frame->Destroy();
        frame = nullptr;
        wxTheApp->ProcessIdle();
    }
}

// -- The input indicator on its own -------------------------------------------

class InputCtrlTest : public ::testing::Test
{
protected:
    // Puts one indicator into a bare frame, without the application's window around it. The frame
    // must be shown, as one test reads the row's colour from the screen.
    void SetUp() override
    {
        window = new wxFrame(nullptr, wxID_ANY, "indicator", wxDefaultPosition, wxSize(400, 80));
        indicator = new InputCtrl(window, ID_INPUT_1);
        window->Show();
        // Check box events are command events and climb from the marks to the frame, so one
        // handler here counts those of all three boxes.
        window->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ++events; });
        // The state box is taken by order, as the first check box of the row; the two marks are
        // found by their identifiers.
        stateBox = DescendantsOf<wxCheckBox>(indicator).front();
        enableBox = static_cast<wxCheckBox*>(indicator->FindWindow(ID_INPUT_ENABLE));
        invertBox = static_cast<wxCheckBox*>(indicator->FindWindow(ID_INPUT_INVERT));
    }
    // The frame takes the indicator and its boxes with it. The deletion happens in the idle pass,
    // so no window is left over for the next test.
    void TearDown() override
    {
        window->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Finds a word of the row by its exact text, hidden ones included, which the test of hidden
    // marks depends on. Returns null if no label has that text.
    wxStaticText* Label(const wxString& text)
    {
        for (wxStaticText* label : DescendantsOf<wxStaticText>(indicator))
            if (label->GetLabel() == text)
                return label;
        return nullptr;
    }

    // The frame owns the indicator, and the indicator the boxes. The pointers are plain references
    // that end with the frame in TearDown.
    wxFrame* window = nullptr;
    InputCtrl* indicator = nullptr;
    wxCheckBox* stateBox = nullptr;
    wxCheckBox* enableBox = nullptr;
    wxCheckBox* invertBox = nullptr;
    // Check box events that reached the frame. It starts at 0 for each test, since the framework
    // makes a new fixture object for each.
    int events = 0;
};

// The state mark shows three things: checked for active, undetermined for passive, unchecked for
// neither. It stays disabled throughout, so the user cannot change it.
TEST_F(InputCtrlTest, StateMarkShowsActivePassiveOrNeitherAndCannotBeClicked)
{
    EXPECT_TRUE(stateBox->Is3State());
    EXPECT_FALSE(stateBox->IsEnabled());
    EXPECT_EQ(stateBox->Get3StateValue(), wxCHK_UNCHECKED);

    indicator->SetInputValue(true);
    EXPECT_EQ(stateBox->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_TRUE(indicator->GetInputValue());

    // Passive replaces active instead of adding to it: the mark becomes undetermined and
    // GetInputValue turns false.
    indicator->SetInputPassive(true);
    EXPECT_EQ(stateBox->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(indicator->GetInputValue());

    // Ending passive leads to unchecked, not back to the active state that was set before it.
    indicator->SetInputPassive(false);
    EXPECT_EQ(stateBox->Get3StateValue(), wxCHK_UNCHECKED);

    indicator->SetInputValue(true);
    indicator->SetInputValue(false);
    EXPECT_EQ(stateBox->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_FALSE(stateBox->IsEnabled());
    // The program's own changes to the mark raise no check box event, so a handler cannot mistake
    // them for a click.
    EXPECT_EQ(events, 0);
}

TEST_F(InputCtrlTest, RowHoldsStateNameInvertAndEnableFromLeftToRight)
{
    indicator->SetInputName("2nd sabotage switch");
    // The positions compared below are set by the layout, which has to run after the name has
    // changed the width of its label.
    window->Layout();
    const std::vector<wxWindow*> row = {stateBox, Label("2nd sabotage switch"), invertBox, Label("inv."),
                                        enableBox, Label("enable")};
    // Compares each control with its left neighbour, so the loop starts at the second. Each
    // pointer is checked before its use, and in the next round it serves as the neighbour.
    for (size_t i = 1; i < row.size(); ++i)
    {
        ASSERT_NE(row[i], nullptr);
        EXPECT_GT(row[i]->GetPosition().x, row[i - 1]->GetRect().GetRight()) << i;
    }
    // A name set after construction still fits: the row does not shrink below it.
    EXPECT_EQ(indicator->GetEffectiveMinSize(), indicator->GetSizer()->GetMinSize());
}

// The marks' positions are noted first, both marks are hidden and shown again, and the row must
// then look as it did.
TEST_F(InputCtrlTest, HidingAMarkHidesItsWordAndShowingBringsBothBackInPlace)
{
    window->Layout();
    const wxPoint enableAt = enableBox->GetPosition();
    const wxPoint invertAt = invertBox->GetPosition();

    indicator->ShowInputEnable(false);
    EXPECT_FALSE(enableBox->IsShown());
    EXPECT_FALSE(Label("enable")->IsShown());
    EXPECT_TRUE(invertBox->IsShown());
    indicator->ShowInputInvert(false);
    EXPECT_FALSE(invertBox->IsShown());
    EXPECT_FALSE(Label("inv.")->IsShown());

    indicator->ShowInputEnable(true);
    indicator->ShowInputInvert(true);
    // Showing a window does not place it; the layout has to run again before positions can be
    // compared.
    indicator->Layout();
    EXPECT_TRUE(enableBox->IsShown());
    EXPECT_TRUE(Label("enable")->IsShown());
    EXPECT_TRUE(Label("inv.")->IsShown());
    EXPECT_EQ(enableBox->GetPosition(), enableAt);
    EXPECT_EQ(invertBox->GetPosition(), invertAt);
}

// Read-only disables a mark for the user but leaves it visible, and the program can still set it.
TEST_F(InputCtrlTest, ReadOnlyMarksStayVisibleAndFollowTheProgram)
{
    indicator->SetInputEnableReadOnly(true);
    indicator->SetInputInvertReadOnly(true);
    EXPECT_FALSE(enableBox->IsEnabled());
    EXPECT_FALSE(invertBox->IsEnabled());
    EXPECT_TRUE(enableBox->IsShown());

    indicator->SetInputEnable(true);
    indicator->SetInputInvert(true);
    EXPECT_TRUE(indicator->GetInputEnable());
    EXPECT_TRUE(indicator->GetInputInvert());
    // Clearing one mark must leave the other as it was, which shows that the two are kept apart.
    indicator->SetInputEnable(false);
    EXPECT_FALSE(indicator->GetInputEnable());
    EXPECT_TRUE(indicator->GetInputInvert());
    EXPECT_EQ(events, 0) << "marks set by the program raise no event";

    indicator->SetInputEnableReadOnly(false);
    EXPECT_TRUE(enableBox->IsEnabled());
}

// Lets the toolkit paint what is waiting to be painted.
void PaintPending()
{
    // Twenty rounds of 10 ms give the window system at least 200 ms to deliver its paint requests,
    // as one pass may come before they have arrived.
    for (int i = 0; i < 20; ++i)
    {
        // With true, a nested call returns quietly instead of raising an error.
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// Reads what is on the screen, so the test sees what the user would.
wxColour ScreenColourAt(wxWindow* window, const wxPoint& point)
{
    // The screen context counts from the corner of the screen, the point from the corner of the
    // window.
    const wxPoint onScreen = window->ClientToScreen(point);
    wxBitmap capture(1, 1);
    wxMemoryDC memory(capture);
    wxScreenDC screen;
    memory.Blit(0, 0, 1, 1, &screen, onScreen.x, onScreen.y);
    // The bitmap has to be released from the memory context before it is read, as the toolkit does
    // not allow its use while it is selected.
    memory.SelectObject(wxNullBitmap);
    const wxImage image = capture.ConvertToImage();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

// The words are windows of their own with their own backgrounds, so colouring the indicator alone
// could leave patches behind them. The test therefore reads pixels inside the words too.
TEST_F(InputCtrlTest, ColourFillsTheWholeRowIncludingBehindTheWords)
{
#ifdef __WXMSW__
    // Wine's screen device context does not hold what its X windows show
    // (its whole-screen copies come out blank but for a few frames), so the
    // screen cannot witness the colour there; Windows' own can.
    if (::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        GTEST_SKIP() << "Wine's screen copy does not show what its windows draw";
#endif
    indicator->SetInputName("Input 1:");
    window->Layout();
    const wxColour lightGreen(192, 252, 208);
    indicator->SetInputColour(lightGreen);
    EXPECT_EQ(indicator->GetBackgroundColour(), lightGreen);

    // The colour is on the screen only after a repaint; reading earlier would give the old pixels.
    PaintPending();
    // Points of the row without a glyph: left of the name's text, inside
    // the words' own rectangles, and the gap between the marks.
    wxStaticText* name = Label("Input 1:");
    wxStaticText* inv = Label("inv.");
    EXPECT_EQ(ScreenColourAt(name, wxPoint(0, 0)), lightGreen);
    EXPECT_EQ(ScreenColourAt(name, wxPoint(name->GetSize().x - 2, 1)), lightGreen);
    EXPECT_EQ(ScreenColourAt(inv, wxPoint(0, 0)), lightGreen);
    // The last point lies 2 pixels from the right end of the row: x is 98 if the row is 100 wide.
    EXPECT_EQ(ScreenColourAt(indicator, wxPoint(indicator->GetSize().x - 2, 2)), lightGreen);
}

// -- The indicators inside the window ------------------------------------------

TEST_F(PagesLayoutTest, EveryIndicatorMarkClickReachesTheSettingsPageOnce)
{
    CreateFrame();
    auto v = View();
    std::vector<std::pair<int, wxObject*>> received;
    // The event climbs from the mark through the indicator, the group box and the content panel to
    // the page. This handler does not call Skip, so the event ends here and does not reach the
    // frame.
    v.m_pageSettings->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent& event) {
        received.emplace_back(event.GetId(), event.GetEventObject());
    });
    for (InputCtrl* indicator : {v.settings.m_inputCtrl1, v.settings.m_inputCtrl2, v.settings.m_inputCtrl3, v.settings.m_inputCtrl4,
                                 v.settings.m_inputCtrl5, v.settings.m_inputCtrl6, v.settings.m_inputSabotage1,
                                 v.settings.m_inputSabotage2})
    {
        for (int markId : {ID_INPUT_INVERT, ID_INPUT_ENABLE})
        {
            SCOPED_TRACE(indicator->GetId());
            wxWindow* mark = indicator->FindWindow(markId);
            ASSERT_NE(mark, nullptr);
            // Emptied before each click, so that the count below belongs to this click alone.
            received.clear();
            // The click is a made-up event with 1 for "checked". The mark's own state does not
            // change, and a hidden or disabled mark can be tried in the same way.
            wxCommandEvent click(wxEVT_CHECKBOX, markId);
            click.SetEventObject(mark);
            click.SetInt(1);
            // Runs the handlers before it returns, so no event loop is needed between the click
            // and the checks.
            mark->ProcessWindowEvent(click);
            // Fails for a lost event as well as for one delivered twice, and guards the indexing
            // below.
            ASSERT_EQ(received.size(), 1u);
            EXPECT_EQ(received[0].first, markId);
            // The identifier is the same in all eight indicators, so the source object is what
            // tells the page which input was clicked.
            EXPECT_EQ(received[0].second, mark);
        }
    }
}
} // namespace
