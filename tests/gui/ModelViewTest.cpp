// The window adapts to the model that identifies itself, and the building
// model's operating mode names, colours and locks its inputs.
#include "tests/support/GuiFixture.h"
#include "ui/controls/AccessibleName.h"
#include "ui/controls/FixedTables.h"
#include "ui/controls/InputCtrl.h"

namespace
{
// Looks the mark up by window id among the input's descendants. A mark that does not exist and one
// that is hidden both give false. IsShown reports the mark's own flag, not its parents', so the
// page holding the input need not be the one on display.
bool MarkShown(InputCtrl* input, int markId)
{
    wxWindow* mark = input->FindWindow(markId);
    return mark && mark->IsShown();
}

// IsThisEnabled reads the mark's own flag, where IsEnabled would also turn false because of a
// disabled parent. A missing mark counts as not editable.
bool MarkEditable(InputCtrl* input, int markId)
{
    wxWindow* mark = input->FindWindow(markId);
    return mark && mark->IsThisEnabled();
}

// The description is the plain model name that AddDevice and Is work with; the identification is
// what the device sends after "ID", firmware version included.
struct ModelCase
{
    const char* description;
    const char* identification;
};

class ModelViewTest : public GuiTest, public ::testing::WithParamInterface<ModelCase>
{
protected:
    // The device is added before the window is created, and the identification comes last because
    // it is what adapts the window. Each test body therefore starts with the model already
    // recognised.
    void SetUp() override
    {
        AddDevice(GetParam().description);
        CreateFrame(true);
        Deliver(std::string("ID") + GetParam().identification);
    }
    // One side is made a std::string so that the characters are compared, not two pointers.
    bool Is(const char* model) const { return std::string(GetParam().description) == model; }
};

TEST_P(ModelViewTest, ShowsExactlyTheControlsOfTheModel)
{
    auto v = View();
    const bool pellomarix = Is("Pellomarix"), xl = Is("PellomarixXL"), building = Is("Stornavelquin");
    // Each row states for which models a control is shown. "battery schedule" with !xl, for
    // instance, is expected on Pellomarix and Stornavelquin and hidden on PellomarixXL.
    const struct
    {
        const char* name;
        wxWindow* window;
        bool shown;
    } cases[] = {
        {"input 5", v.settings.m_inputCtrl5, building},
        {"input 6", v.settings.m_inputCtrl6, building},
        {"1st sabotage", v.settings.m_inputSabotage1, !pellomarix},
        {"2nd sabotage", v.settings.m_inputSabotage2, !pellomarix},
        {"mode list", v.settings.m_cmbMode, building},
        {"AND toggle", v.settings.m_tglInputAnd, !building},
        {"output 4 test", v.settings.m_chkOutputTest4, building},
        {"output 4 enable", v.settings.m_lblOutputEnable4, building},
        {"threshold", v.settings.m_txtThreshold, !pellomarix},
        {"actual level", v.settings.m_txtLevelActual, !pellomarix},
        {"threshold save", v.settings.m_btnThresholdSave, !pellomarix},
        {"battery group", v.settings.m_grpBattery, !pellomarix},
        {"battery schedule", v.settings.m_rbBatteryDaily, !xl},
        {"manual battery test", v.settings.m_btnBatteryManualTest, !xl},
        {"HEM group", v.service.m_grpHem, !building},
        {"radio group", v.settings.m_grpRadio, pellomarix},
        {"service group", v.settings.m_grpService, !pellomarix},
        {"level when armed", v.settings.m_chkLevelWhenArmed, xl},
        {"output 3 inverted", v.settings.m_chkOutput3Invert, xl},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names every
    // control that differs.
    for (const auto& c : cases)
        EXPECT_EQ(c.window->IsShown(), c.shown) << c.name;

    EXPECT_EQ(MarkShown(v.settings.m_inputCtrl1, ID_INPUT_ENABLE), building);
    EXPECT_EQ(MarkShown(v.settings.m_inputCtrl2, ID_INPUT_INVERT), building);
    EXPECT_TRUE(MarkShown(v.settings.m_inputCtrl3, ID_INPUT_ENABLE));
    // Shown and editable are separate flags. On the building model the mark of input 1 is shown
    // but locked; on the others it is hidden, yet its own enabled flag stays true.
    EXPECT_EQ(MarkEditable(v.settings.m_inputCtrl1, ID_INPUT_ENABLE), !building)
        << "the building model's set/unset input is always enabled";
    EXPECT_FALSE(v.settings.m_chkOutputState4->IsChecked());
}

TEST_P(ModelViewTest, NamesInputsAndOutputsForTheModel)
{
    auto v = View();
    if (Is("Stornavelquin"))
    {
        EXPECT_EQ(v.settings.m_lblOutput1->GetLabel(), "Output 1: ready");
        EXPECT_EQ(v.settings.m_lblOutput4->GetLabel(), "Output 4: fault");
        // No operating mode has been reported yet, so the identification alone must have enabled
        // input 1, whose mark the user cannot change on this model.
        EXPECT_TRUE(v.settings.m_inputCtrl1->GetInputEnable());
    }
    else
    {
        EXPECT_EQ(v.settings.m_lblOutput1->GetLabel(), "Output 1: ext. device");
        EXPECT_EQ(v.settings.m_lblOutput2->GetLabel(), "Output 2: ext. status-led");
        EXPECT_EQ(v.settings.m_lblOutput3->GetLabel(), "Output 3: error");
        EXPECT_EQ(v.settings.m_lblOutput4->GetLabel(), "Output 4: ground");
        EXPECT_FALSE(v.settings.m_inputCtrl3->UseBgCol()) << "no group colour: the group's own shows";
    }
    // Boxes without captions of their own are named for assistive tools.
    EXPECT_EQ(GetAccessibleName(v.settings.m_chkOutputTest1), "Output 1 test");
    EXPECT_EQ(GetAccessibleName(v.settings.m_chkOutputEnable4), "Output 4 enabled");
    EXPECT_EQ(GetAccessibleName(v.settings.m_inputCtrl3->FindWindow(ID_INPUT_ENABLE)), "Input 3 enabled");
    EXPECT_EQ(GetAccessibleName(v.settings.m_txtSeqPause2), "Pause 2");
    // So are the buttons whose caption alone does not say which group they save.
    EXPECT_EQ(GetAccessibleName(v.settings.m_btnSeqSave), "save sequence");
    EXPECT_EQ(GetAccessibleName(v.settings.m_btnThresholdCancel), "cancel threshold");
    EXPECT_EQ(GetAccessibleName(frame->FindWindow(ID_JOURNAL_SAVE)), "save journal");
}

TEST_P(ModelViewTest, HiddenRowsLeaveNoGap)
{
    auto v = View();
    // Inputs 5 and 6 are shown only on the building model, so input 4 is the last one on the
    // others.
    const wxWindow* lastInput = Is("Stornavelquin") ? v.settings.m_inputCtrl6 : v.settings.m_inputCtrl4;
    // GetBottom is the last pixel row inside the control: an input at y 100 with height 30 ends at
    // 129, and a row placed directly below at 130 gives a gap of 1.
    const int gap = v.settings.m_chkDisarmStopsFog->GetPosition().y - lastInput->GetRect().GetBottom();
    EXPECT_LT(gap, 10) << "the disarm row follows the last input shown";

    // The level group of a model without a threshold holds its gauge alone,
    // at the top of the group as the first row of any other group stands.
    wxWindow* firstLevelRow = Is("Pellomarix") ? static_cast<wxWindow*>(v.settings.m_gaugeLevel)
                                               : v.settings.m_txtThreshold;
    EXPECT_LE(firstLevelRow->GetPosition().y, v.settings.m_txtDate->GetPosition().y)
        << "the level group begins with its first row shown";
}

INSTANTIATE_TEST_SUITE_P(Models, ModelViewTest,
                         ::testing::Values(ModelCase{"Pellomarix", "Pellomarix v. 1.2"},
                                           ModelCase{"PellomarixXL", "PellomarixXL v. 2.0"},
                                           ModelCase{"Stornavelquin", "Stornavelquin v. 2.3"}),
                         [](const auto& info) { return std::string(info.param.description); });

using FirmwareRuleTest = GuiTest;

// One window receives two identifications in turn, which shows that the limits of firmware 1.0 are
// lifted again when 1.2 reports.
TEST_F(FirmwareRuleTest, TheFirstVehicleFirmwareLacksDisarmStopAndFogDelay)
{
    AddDevice("Pellomarix");
    CreateFrame();
    // Ticked beforehand so that the test can tell clearing the box from merely disabling it.
    View().settings.m_chkDisarmStopsFog->SetValue(true);
    Deliver("IDPellomarix v. 1.0");
    EXPECT_FALSE(View().settings.m_chkDisarmStopsFog->IsEnabled());
    EXPECT_FALSE(View().settings.m_chkDisarmStopsFog->IsChecked());
    EXPECT_FALSE(View().settings.m_txtDelayTriggerFog->IsEnabled());
    Deliver("IDPellomarix v. 1.2");
    EXPECT_TRUE(View().settings.m_chkDisarmStopsFog->IsEnabled());
    EXPECT_TRUE(View().settings.m_txtDelayTriggerFog->IsEnabled());
}

// The identification carries a second number, 1.1, after the 2.0. With "PellomarixXL v. 2.0"
// alone, ShowsExactlyTheControlsOfTheModel expects the same options to be shown.
TEST_F(FirmwareRuleTest, EarlyXlFirmwareHasNoLevelIndicatorOption)
{
    AddDevice("PellomarixXL");
    CreateFrame();
    Deliver("IDPellomarixXL v. 2.0 1.1");
    EXPECT_FALSE(View().settings.m_chkLevelWhenArmed->IsShown());
    EXPECT_FALSE(View().settings.m_lblOutput3Invert->IsShown());
}

using ShowModeTest = GuiTest;

// The steps build on each other: each mode report meets the state the previous one left, so their
// order matters.
TEST_F(ShowModeTest, ModesColourAndLockTheBuildingModelsInputs)
{
    AddDevice("Stornavelquin");
    CreateFrame();
    Deliver("IDStornavelquin v. 2.3");
    auto v = View();
    // The array counts from zero: inputs[5] is input 6, and the indices 3 and 4 used below are
    // inputs 4 and 5.
    InputCtrl* inputs[] = {v.settings.m_inputCtrl1, v.settings.m_inputCtrl2, v.settings.m_inputCtrl3,
                           v.settings.m_inputCtrl4, v.settings.m_inputCtrl5, v.settings.m_inputCtrl6};

    // Taken before the first mode report, as the colour has to be compared with what it was then.
    const wxColour input6Before = inputs[5]->GetBackgroundColour();
    Deliver("RM2");
    EXPECT_EQ(v.settings.m_cmbMode->GetSelection(), 2);
    EXPECT_EQ(inputs[5]->GetBackgroundColour(), input6Before) << "the fire alarm keeps its colour";
    EXPECT_EQ(inputs[3]->GetBackgroundColour(), InputGroups[2]);
    EXPECT_EQ(inputs[0]->GetBackgroundColour(), InputGroups[1]);
    for (int i : {3, 4})
    {
        EXPECT_TRUE(inputs[i]->GetInputEnable());
        EXPECT_FALSE(MarkEditable(inputs[i], ID_INPUT_ENABLE)) << "panic button inputs are forced";
    }

    // Leaving mode 2 releases the lock but does not undo the enabling that came with it.
    Deliver("RM1");
    for (int i : {3, 4})
    {
        EXPECT_TRUE(inputs[i]->GetInputEnable()) << "editable again, still enabled";
        EXPECT_TRUE(MarkEditable(inputs[i], ID_INPUT_ENABLE));
    }

    // Mode 3 gives all six inputs the colour of group 0 and enables them; only input 1 stays
    // locked.
    Deliver("RM3");
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_TRUE(inputs[i]->GetInputEnable()) << i;
        EXPECT_EQ(MarkEditable(inputs[i], ID_INPUT_ENABLE), i != 0) << i;
        EXPECT_EQ(inputs[i]->GetBackgroundColour(), InputGroups[0]) << i;
    }

    // Input 2 must return from group 0 to group 1, which also sets the known colour for the
    // unknown mode that follows.
    Deliver("RM0");
    EXPECT_EQ(inputs[1]->GetBackgroundColour(), InputGroups[1]);

    // Called on the page directly, so the number reaches it without passing through a device
    // message.
    v.m_pageSettings->ShowMode(7);
    EXPECT_EQ(inputs[1]->GetBackgroundColour(), InputGroups[1]) << "an unknown mode changes nothing";
    // The list shows entry 0 after this report, not an entry for 4.
    Deliver("RM4");
    EXPECT_EQ(v.settings.m_cmbMode->GetSelection(), 0);

    // The events are sent by hand, so no list really pops up. They are handled before
    // ProcessWindowEvent returns, and the page sees the list as open when the next report arrives.
    wxCommandEvent open(wxEVT_COMBOBOX_DROPDOWN, ID_MODE);
    v.settings.m_cmbMode->ProcessWindowEvent(open);
    Deliver("RM2");
    EXPECT_EQ(v.settings.m_cmbMode->GetSelection(), 0) << "an open list is left alone";
    wxCommandEvent close(wxEVT_COMBOBOX_CLOSEUP, ID_MODE);
    v.settings.m_cmbMode->ProcessWindowEvent(close);
    // The mode is delivered again after closing; the test does not expect the report that came
    // while the list was open to be caught up.
    Deliver("RM2");
    EXPECT_EQ(v.settings.m_cmbMode->GetSelection(), 2);
}
} // namespace
