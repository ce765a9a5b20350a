// The technician's edits on the Settings and Service pages and what reaches
// the device: the configuration word per model, the output tests, the test
// button, the buffered editors with their save chains, the clock and the
// one-shot buttons.
#include "tests/support/GuiFixture.h"
#include "tests/support/TechnicianActions.h"
#include "ui/controls/FieldMark.h"
#include "ui/controls/InputCtrl.h"

namespace
{
wxCheckBox* EnableMark(InputCtrl* input)
{
    return static_cast<wxCheckBox*>(input->FindWindow(ID_INPUT_ENABLE));
}

wxCheckBox* InvertMark(InputCtrl* input)
{
    return static_cast<wxCheckBox*>(input->FindWindow(ID_INPUT_INVERT));
}

// The last request line of what was written, without its CR.
std::string LastRequest(const std::string& written)
{
    const std::string trimmed = written.substr(0, written.size() - 1);
    return trimmed.substr(trimmed.rfind('\r') + 1);
}

using EditorsTest = GuiTest;

// -- Configuration word -------------------------------------------------------

struct WordCase
{
    const char* model;
    std::function<std::vector<wxWindow*>(frmOptionsTestAccess::View&)> clicks;
    const char* lastWord;
};

class ConfigurationWordTest : public EditorsTest, public ::testing::WithParamInterface<WordCase>
{
};

void ClickAny(wxWindow* control)
{
    if (auto* box = dynamic_cast<wxCheckBox*>(control))
        Click(box);
    else if (auto* toggle = dynamic_cast<wxToggleButton*>(control))
        Click(toggle);
}

TEST_P(ConfigurationWordTest, EveryClickSendsTheWholeWordOfTheModel)
{
    const WordCase& c = GetParam();
    ConnectAs(c.model);
    Deliver("RC0"); // a device with nothing set, so the word holds only the clicks
    auto v = View();
    std::string written;
    for (wxWindow* control : c.clicks(v))
    {
        ClickAny(control);
        const std::string request = Written();
        EXPECT_EQ(request.rfind("SC", 0), 0u) << "each click sends the word: " << request;
        written += request;
    }
    EXPECT_EQ(LastRequest(written), c.lastWord);
}

INSTANTIATE_TEST_SUITE_P(
    Models, ConfigurationWordTest,
    ::testing::Values(
        WordCase{"Pellomarix",
                 [](auto& v) -> std::vector<wxWindow*> {
                     return {EnableMark(v.settings.m_inputCtrl3), InvertMark(v.settings.m_inputCtrl4),
                             v.settings.m_chkOutputEnable1};
                 },
                 "SC524"},
        WordCase{"Stornavelquin",
                 [](auto& v) -> std::vector<wxWindow*> {
                     return {EnableMark(v.settings.m_inputCtrl3), InvertMark(v.settings.m_inputCtrl4),
                             v.settings.m_chkOutputEnable1};
                 },
                 "SC8708"},
        // Output 3 inverted (13), level when armed (14), second sabotage
        // switch (12) and AND (8) are the XL's own bits.
        WordCase{"PellomarixXL",
                 [](auto& v) -> std::vector<wxWindow*> {
                     return {v.settings.m_chkOutput3Invert, v.settings.m_chkLevelWhenArmed,
                             EnableMark(v.settings.m_inputSabotage2), v.settings.m_tglInputAnd};
                 },
                 "SC28928"},
        WordCase{"Pellomarix",
                 [](auto& v) -> std::vector<wxWindow*> {
                     return {v.settings.m_chkRadioInstalled, v.settings.m_chkRadioStopsFog, v.settings.m_chkDisarmStopsFog};
                 },
                 "SC2240"}),
    [](const auto& info) { return std::string(info.param.model) + std::to_string(info.index); });

TEST_F(EditorsTest, TheBuildingModelKeepsTheInputsItsModeNeeds)
{
    ConnectAs("Stornavelquin");
    auto v = View();
    struct Case
    {
        int mode;
        const char* word; // after a click on AND with inputs 3 to 5 all disabled
    };
    // Inputs 3 (bit 2) and 5 (bit 4), AND is bit 12.
    for (const Case& c : {Case{0, "SC4100"}, Case{1, "SC4116"}, Case{2, "SC4100"}, Case{3, "SC4100"}})
    {
        SCOPED_TRACE(c.mode);
        Deliver("RM" + std::to_string(c.mode));
        Deliver("RC0");
        Written();
        Click(v.settings.m_tglInputAnd);
        EXPECT_EQ(Written(), std::string(c.word) + "\r");
        EXPECT_TRUE(v.settings.m_inputCtrl3->GetInputEnable());
        EXPECT_EQ(v.settings.m_inputCtrl5->GetInputEnable(), c.mode == 1);
    }

    // Normal mode is content with any one trigger input.
    Deliver("RM0");
    Deliver("RC8"); // input 4 enabled
    Click(v.settings.m_chkOutputEnable1);
    EXPECT_EQ(Written(), "SC8200\r");
    EXPECT_FALSE(v.settings.m_inputCtrl3->GetInputEnable());
}

TEST_F(EditorsTest, VehiclesForceNoInput)
{
    ConnectAs("Pellomarix");
    Click(View().settings.m_chkOutputEnable1);
    EXPECT_EQ(Written(), "SC8\r");
    EXPECT_FALSE(View().settings.m_inputCtrl3->GetInputEnable());
}

TEST_F(EditorsTest, RadioOffDisablesItsStopSettingButKeepsItInTheWord)
{
    ConnectAs("Pellomarix");
    auto v = View();
    Deliver("RC192"); // radio installed and radio stops fog
    ASSERT_TRUE(v.settings.m_chkRadioStopsFog->IsEnabled());
    Click(v.settings.m_chkRadioInstalled);
    EXPECT_FALSE(v.settings.m_chkRadioStopsFog->IsEnabled());
    EXPECT_TRUE(v.settings.m_chkRadioStopsFog->IsChecked());
    EXPECT_EQ(Written(), "SC128\r");
}

TEST_F(EditorsTest, ChoosingAModeShowsItAndSendsIt)
{
    ConnectAs("Stornavelquin");
    auto v = View();
    Choose(v.settings.m_cmbMode, 2);
    EXPECT_EQ(Written(), "SM02\r") << "the mode alone, not the word";
    Deliver("RM1");
    EXPECT_EQ(v.settings.m_cmbMode->GetSelection(), 1);
}

// -- Output tests and test button --------------------------------------------

TEST_F(EditorsTest, OneOutputTestAtATime)
{
    ConnectAs("Stornavelquin");
    auto v = View();
    Click(v.settings.m_chkOutputTest1);
    EXPECT_EQ(Written(), "SO1\r");
    Click(v.settings.m_chkOutputTest2);
    EXPECT_EQ(Written(), "SO2\r");
    EXPECT_FALSE(v.settings.m_chkOutputTest1->IsChecked());
    EXPECT_TRUE(v.settings.m_chkOutputTest2->IsChecked());
    Click(v.settings.m_chkOutputTest4);
    EXPECT_EQ(Written(), "SO8\r");
    Click(v.settings.m_chkOutputTest4);
    EXPECT_EQ(Written(), "SO0\r");
    EXPECT_FALSE(v.settings.m_chkOutputTest4->IsChecked());

    // A request the driver refuses puts the box back.
    bridge.At(0).writeResult = kBridgeIoError;
    Click(v.settings.m_chkOutputTest3);
    EXPECT_FALSE(v.settings.m_chkOutputTest3->IsChecked());
}

TEST_F(EditorsTest, WithTheLinkClosedTheTestBoxesStayExclusiveAndNothingIsSent)
{
    ConnectAs("Pellomarix");
    auto v = View();
    Click(v.settings.m_chkOutputTest1);
    bridge.Unplug(0);
    ProcessReceived();
    ASSERT_FALSE(v.m_com->IsOpen());
    Click(v.settings.m_chkOutputTest2);
    EXPECT_TRUE(v.settings.m_chkOutputTest2->IsChecked());
    EXPECT_FALSE(v.settings.m_chkOutputTest1->IsChecked());
    Click(v.settings.m_tglTestButton);
    EXPECT_EQ(v.settings.m_tglTestButton->GetLabelText(), "enabled");
    EXPECT_EQ(Written(), "SO1\r");
}

TEST_F(EditorsTest, TestButtonSaysWhatItIsAndSendsIt)
{
    ConnectAs("Pellomarix");
    auto v = View();
    Click(v.settings.m_tglTestButton);
    EXPECT_EQ(v.settings.m_tglTestButton->GetLabelText(), "enabled");
    EXPECT_EQ(Written(), "ST1\r");
    Click(v.settings.m_tglTestButton);
    EXPECT_EQ(v.settings.m_tglTestButton->GetLabelText(), "disabled");
    EXPECT_EQ(Written(), "ST0\r");
}

// -- Buffered editors ----------------------------------------------------------

TEST_F(EditorsTest, DelaySaveSendsRememberedValuesAlongTheChain)
{
    ConnectAs("Pellomarix");
    auto v = View();
    Deliver("RZ10");
    Deliver("RY20");
    Type(v.settings.m_txtDelayArmedTrigger, "1x");
    EXPECT_TRUE(v.settings.m_btnDelaySave->IsEnabled());
    EXPECT_TRUE(v.settings.m_btnDelayCancel->IsEnabled());
    Deliver("RZ11");
    EXPECT_EQ(v.settings.m_txtDelayArmedTrigger->GetValue(), "1x") << "read-back waits while typing";

    Type(v.settings.m_txtDelayTriggerFog, "40000");
    Click(v.settings.m_btnDelaySave);
    EXPECT_FALSE(v.settings.m_btnDelaySave->IsEnabled());
    EXPECT_FALSE(v.settings.m_btnDelayCancel->IsEnabled());
    EXPECT_EQ(Written(), "SZ10\r") << "letters send the value remembered from the device";
    Deliver("SZ");
    EXPECT_EQ(Written(), "SY-25536\r") << "above 32767 the delay goes out as signed 16 bits";
    EXPECT_TRUE(v.settings.m_delayEdited);
    Deliver("SY");
    EXPECT_FALSE(v.settings.m_delayEdited);
    Deliver("RZ12");
    EXPECT_EQ(v.settings.m_txtDelayArmedTrigger->GetValue(), "12") << "read-back shows again";
}

TEST_F(EditorsTest, ADelayNotTakenIsMarkedWithTheValueKeptUntilAValidOneIsTypedOrReadBack)
{
    ConnectAs("Pellomarix");
    auto v = View();
    Deliver("RZ120");
    Deliver("RY30");
    wxTextCtrl* first = v.settings.m_txtDelayArmedTrigger;
    wxTextCtrl* second = v.settings.m_txtDelayTriggerFog;
    const wxColour plain = second->GetBackgroundColour();
    for (const char* typed : {"abc", "12x", "99999"})
    {
        Type(first, typed);
        Click(v.settings.m_btnDelaySave);
        EXPECT_EQ(Written(), "SZ120\r") << "the remembered value goes out for " << typed;
        const wxString reason = wxString::Format(
            "\"%s\" was not taken: only whole numbers from 0 to 65534.\nThe device keeps 120.", typed);
        EXPECT_NE(first->GetBackgroundColour(), plain) << typed;
        EXPECT_EQ(first->GetToolTipText(), reason);
        EXPECT_TRUE(v.settings.m_lblDelayNote->IsShown()) << typed;
        EXPECT_EQ(v.settings.m_lblDelayNote->GetLabelText(), reason);
        EXPECT_EQ(second->GetBackgroundColour(), plain) << "a valid field stays unmarked";

        Type(first, "1");
        EXPECT_EQ(first->GetBackgroundColour(), plain) << "a valid value typed";
        EXPECT_EQ(first->GetToolTip(), nullptr);
        EXPECT_FALSE(v.settings.m_lblDelayNote->IsShown());
        Click(v.settings.m_btnDelayCancel);
    }

    // The second field is read when the chain reaches it: it too goes out as kept.
    Type(second, "");
    Click(v.settings.m_btnDelaySave);
    EXPECT_EQ(second->GetToolTipText(),
              "\"\" was not taken: only whole numbers from 0 to 65534.\nThe device keeps 30.");
    Deliver("SZ");
    Deliver("SY");
    EXPECT_EQ(Written(), "SZ120\rSY30\r");
    Deliver("RY30");
    EXPECT_EQ(second->GetValue(), "30");
    EXPECT_EQ(second->GetBackgroundColour(), plain) << "the device's value read back";
    EXPECT_TRUE(v.settings.m_lblDelayNote->IsShown()) << "the note still says what was not taken";
    Type(second, "31");
    Click(v.settings.m_btnDelayCancel);
    EXPECT_FALSE(v.settings.m_lblDelayNote->IsShown());
}

TEST_F(EditorsTest, SequenceSaveWalksTheNineFieldsOnTheAcknowledgements)
{
    ConnectAs("Pellomarix");
    auto v = View();
    Deliver("R407"); // field 4 remembers 7
    Type(v.settings.m_txtSeqFog1, "65534");
    Type(v.settings.m_txtSeqPause1, "65535");
    Type(v.settings.m_txtSeqFog3, "oops");
    Type(v.settings.m_txtSeqFog5, "300");
    PressEnter(v.settings.m_txtSeqFog5);
    EXPECT_EQ(Written(), "S0fffe\r") << "Enter in the fifth fog field saves from the first";
    const char* expected[] = {"S10000\r", "S20000\r", "S30000\r", "S40007\r",
                              "S50000\r", "S60000\r", "S70000\r", "S8012c\r"};
    for (int ack = 0; ack < 8; ++ack)
    {
        Deliver("S" + std::to_string(ack));
        EXPECT_EQ(Written(), expected[ack]) << "after S" << ack;
    }
    EXPECT_TRUE(v.settings.m_seqEdited);
    Deliver("S8");
    EXPECT_FALSE(v.settings.m_seqEdited);
    EXPECT_EQ(Written(), "");
}

TEST_F(EditorsTest, AStalledChainKeepsTheFieldsUntilCancel)
{
    ConnectAs("Pellomarix");
    auto v = View();
    Deliver("R01e");
    Deliver("R114");
    Type(v.settings.m_txtSeqFog1, "5");
    Type(v.settings.m_txtSeqPause1, "6");
    Click(v.settings.m_btnSeqSave);
    EXPECT_EQ(Written(), "S00005\r");
    // The device never acknowledges: reports do not overwrite the typing.
    Deliver("R03");
    EXPECT_EQ(v.settings.m_txtSeqFog1->GetValue(), "5");
    EXPECT_EQ(v.settings.m_txtSeqPause1->GetValue(), "6");
    EXPECT_FALSE(v.settings.m_btnSeqCancel->IsEnabled());

    Type(v.settings.m_txtSeqPause1, "7");
    ASSERT_TRUE(v.settings.m_btnSeqCancel->IsEnabled()) << "typing again makes cancel available";
    Click(v.settings.m_btnSeqCancel);
    EXPECT_FALSE(v.settings.m_seqEdited);
    EXPECT_EQ(v.settings.m_txtSeqFog1->GetValue(), "5") << "the saved value is remembered";
    EXPECT_EQ(v.settings.m_txtSeqPause1->GetValue(), "20") << "the unsaved one returns to the device's";
    Deliver("R03");
    EXPECT_EQ(v.settings.m_txtSeqFog1->GetValue(), "3") << "read-back shows again";
    EXPECT_EQ(Written(), "");
}

// Typing again while a save chain runs: the chain's end must not give the
// fields back to the device's reports, which would overwrite the new typing.
TEST_F(EditorsTest, TypingDuringASaveChainOutlivesItsEnd)
{
    ConnectAs("Pellomarix");
    auto v = View();
    Type(v.settings.m_txtDelayArmedTrigger, "5");
    Click(v.settings.m_btnDelaySave);
    Deliver("SZ");
    Type(v.settings.m_txtDelayArmedTrigger, "9");
    Deliver("SY");
    Deliver("RZ5");
    EXPECT_EQ(v.settings.m_txtDelayArmedTrigger->GetValue(), "9");
    EXPECT_TRUE(v.settings.m_btnDelaySave->IsEnabled());

    Type(v.settings.m_txtSeqFog1, "5");
    Click(v.settings.m_btnSeqSave);
    for (int ack = 0; ack < 8; ++ack)
        Deliver("S" + std::to_string(ack));
    Type(v.settings.m_txtSeqFog1, "8");
    Deliver("S8");
    Deliver("R05");
    EXPECT_EQ(v.settings.m_txtSeqFog1->GetValue(), "8");
    EXPECT_TRUE(v.settings.m_btnSeqSave->IsEnabled());

    // Saved again and left alone, the fields follow the device once more.
    Click(v.settings.m_btnSeqSave);
    for (int ack = 0; ack <= 8; ++ack)
        Deliver("S" + std::to_string(ack));
    Deliver("R03");
    EXPECT_EQ(v.settings.m_txtSeqFog1->GetValue(), "3");
}

TEST_F(EditorsTest, ThresholdStaysSavedUntilCancel)
{
    ConnectAs("Pellomarix");
    auto v = View();
    Deliver("RG200");
    Type(v.settings.m_txtThreshold, "256");
    PressEnter(v.settings.m_txtThreshold);
    EXPECT_EQ(Written(), "SG200\r") << "256 is out of range: the remembered value goes";
    Type(v.settings.m_txtThreshold, "255");
    Click(v.settings.m_btnThresholdSave);
    EXPECT_EQ(Written(), "SG255\r");
    Deliver("SG");
    Deliver("RG100");
    EXPECT_EQ(v.settings.m_txtThreshold->GetValue(), "255") << "saved: read-back ignored until cancel";
    EXPECT_TRUE(v.settings.m_thresholdEdited);

    Type(v.settings.m_txtThreshold, "abc");
    Click(v.settings.m_btnThresholdCancel);
    EXPECT_EQ(v.settings.m_txtThreshold->GetValue(), "255");
    EXPECT_FALSE(v.settings.m_thresholdEdited);
    Deliver("RG200");
    EXPECT_EQ(v.settings.m_txtThreshold->GetValue(), "200");
}

TEST_F(EditorsTest, SavingWithTheLinkClosedRemembersAndSendsNothing)
{
    ConnectAs("Pellomarix");
    auto v = View();
    bridge.Unplug(0);
    ProcessReceived();
    Type(v.settings.m_txtDelayArmedTrigger, "77");
    Click(v.settings.m_btnDelaySave);
    EXPECT_EQ(v.settings.m_delayArmedTrigger, 77);
    EXPECT_EQ(Written(), "");
}

// -- Clock, setpoint and one-shot buttons ------------------------------------

class SetFromPcTest : public EditorsTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(SetFromPcTest, SendsThePcClockInTheModelsForm)
{
    ConnectAs(GetParam());
    auto v = View();
    v.settings.m_dateTimeEdited = true;
    const wxDateTime before = wxDateTime::Now();
    Click(v.settings.m_btnSetDateTime);
    const std::string request = Written();
    const wxDateTime sent = v.settings.m_deviceDateTime;
    EXPECT_FALSE(v.settings.m_dateTimeEdited);
    EXPECT_LE((sent - before).GetSeconds().GetValue(), 2);
    EXPECT_EQ(sent.GetMillisecond(), 0);
    EXPECT_EQ(v.settings.m_txtDate->GetValue(), sent.Format("%x"));
    EXPECT_EQ(v.settings.m_txtTime->GetValue(), sent.Format("%X"));
    // The building model also wants the weekday, Sunday 00.
    const bool building = std::string(GetParam()) == "Stornavelquin";
    EXPECT_EQ(request, "SD" + sent.Format("%d%m%y%H%M%S").ToStdString() +
                           (building ? sent.Format("0%w").ToStdString() : "") + "\r");
}

INSTANTIATE_TEST_SUITE_P(Models, SetFromPcTest,
                         ::testing::Values("Pellomarix", "PellomarixXL", "Stornavelquin"));

TEST_F(EditorsTest, SetFromPcWithTheLinkClosedChangesNothing)
{
    ConnectAs("Pellomarix");
    auto v = View();
    Deliver("RD010124101010");
    const wxString date = v.settings.m_txtDate->GetValue();
    bridge.Unplug(0);
    ProcessReceived();
    Click(v.settings.m_btnSetDateTime);
    EXPECT_EQ(v.settings.m_txtDate->GetValue(), date);
    EXPECT_EQ(Written(), "");
}

TEST_F(EditorsTest, HemSetpointGoesOutOnEnterWhenItIsANumber)
{
    ConnectAs("Pellomarix", true);
    auto v = View();
    Type(v.service.m_txtHemSetpoint, "twelve");
    PressEnter(v.service.m_txtHemSetpoint);
    EXPECT_EQ(Written(), "");
    EXPECT_EQ(v.service.m_lblHemNote->GetLabel(), "Not sent: the setpoint is a whole number.");
    Type(v.service.m_txtHemSetpoint, "-5");
    // Typed and left: the field says it was not sent.
    EXPECT_TRUE(IsFieldMarked(v.service.m_txtHemSetpoint));
    EXPECT_TRUE(v.service.m_lblHemNote->IsShown());
    EXPECT_EQ(v.service.m_lblHemNote->GetLabel(), "Not sent: press Enter to send this setpoint to the device.");
    PressEnter(v.service.m_txtHemSetpoint);
    EXPECT_EQ(Written(), "HS-5\r");
    EXPECT_FALSE(IsFieldMarked(v.service.m_txtHemSetpoint));
    EXPECT_FALSE(v.service.m_lblHemNote->IsShown());
    Deliver("HS-5");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "HEM setpoint set to -5");
    Type(v.service.m_txtHemSetpoint, "7");
    Type(v.service.m_txtHemSetpoint, "-5");
    EXPECT_FALSE(IsFieldMarked(v.service.m_txtHemSetpoint)) << "typed back to what the device has";
}

TEST_F(EditorsTest, ResetErrorAndFinishedGoOutWithoutQuestions)
{
    ConnectAs("Pellomarix", true);
    Click(View().settings.m_btnResetError);
    EXPECT_EQ(Written(), "SE0000\r");
    Click(View().settings.m_btnServiceFinished);
    EXPECT_EQ(Written(), "SS\r");
    EXPECT_TRUE(dialogs.messages.empty());
    // What each did is said on the status line once the device answers.
    Deliver("SS");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Service marked as finished: the device confirmed it");
}
} // namespace
