// The status line: the device it talks to, and for every write what was sent
// and what the device answered, or that it did not answer within 3 s.
#include "tests/support/GuiFixture.h"
#include "tests/support/TechnicianActions.h"

#include <wx/statusbr.h>

namespace
{
using namespace std::chrono_literals;
using StatusLineTest = GuiTest;

wxString Progress(frmOptions* frame)
{
    return frame->GetStatusBar()->GetStatusText(0);
}

void TypeInto(wxTextCtrl* field, const wxString& text)
{
    field->SetValue(text); // raises the text event, as typing does
}

TEST_F(StatusLineTest, NamesTheDeviceItsFirmwareAndItsPortWhileConnected)
{
    ConnectAs("PellomarixXL");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "PellomarixXL, firmware 2.3, port /dev/ttyUSB0");

    bridge.Unplug(0);
    ProcessReceived();
    Tick();
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "");
}

TEST_F(StatusLineTest, FollowsASequenceChainThatCompletes)
{
    ConnectAs("Stornavelquin");
    auto v = View();
    TypeInto(v.settings.m_txtSeqPause2, "12");
    Click(v.settings.m_btnSeqSave);
    EXPECT_EQ(Progress(frame), "Saving the sequence: 1 of 9 values");
    for (int index = 0; index < 3; ++index)
        Deliver("S" + std::to_string(index));
    EXPECT_EQ(Progress(frame), "Saving the sequence: 4 of 9 values");
    for (int index = 3; index < 9; ++index)
        Deliver("S" + std::to_string(index));
    EXPECT_EQ(Progress(frame), "Sequence saved: the device confirmed all 9 values");
    EXPECT_NE(Written().find("S3000c\r"), std::string::npos) << "the chain itself is unchanged";
    EXPECT_FALSE(v.settings.m_seqEdited);
}

// The advice names the buttons, so they are there to be pressed.
TEST_F(StatusLineTest, SaysSoWhenAChainStallsAndOffersItsButtonsAgain)
{
    ConnectAs("Stornavelquin");
    auto v = View();
    TypeInto(v.settings.m_txtDelayTriggerFog, "7");
    Click(v.settings.m_btnDelaySave);
    Deliver("SZ");
    EXPECT_EQ(Progress(frame), "Saving the delays: 2 of 2 values");
    frmOptionsTestAccess::StatusTickAfter(*frame, 2900ms);
    EXPECT_EQ(Progress(frame), "Saving the delays: 2 of 2 values");
    frmOptionsTestAccess::StatusTickAfter(*frame, 3100ms);
    EXPECT_EQ(Progress(frame),
              "The device has not confirmed the delays. Save again, or cancel to restore the values.");
    EXPECT_TRUE(v.settings.m_delayEdited) << "the editor still waits, as it always did";
    EXPECT_TRUE(v.settings.m_btnDelaySave->IsEnabled());
    EXPECT_TRUE(v.settings.m_btnDelayCancel->IsEnabled());

    Deliver("SY"); // late, but it is the answer
    EXPECT_EQ(Progress(frame), "Delays saved: the device confirmed both values");

    // Cancel, as advised: the fields show what the editor remembers.
    TypeInto(v.settings.m_txtSeqFog1, "40");
    Click(v.settings.m_btnSeqSave);
    frmOptionsTestAccess::StatusTickAfter(*frame, 3100ms);
    ASSERT_TRUE(v.settings.m_btnSeqCancel->IsEnabled());
    Click(v.settings.m_btnSeqCancel);
    EXPECT_FALSE(v.settings.m_seqEdited);
    EXPECT_FALSE(v.settings.m_btnSeqSave->IsEnabled());
}

TEST_F(StatusLineTest, NamesTheOptionAConfigurationWriteChanges)
{
    ConnectAs("Pellomarix");
    auto v = View();
    Deliver("RC1852"); // inputs 3 and 4 on, outputs 1 to 3, AND
    Click(v.settings.m_chkDisarmStopsFog);
    EXPECT_EQ(Progress(frame), "Sending \"fog generation can be terminated by disarming\" on");
    Deliver("SC");
    EXPECT_EQ(Progress(frame),
              "Saved \"fog generation can be terminated by disarming\" on: the device confirmed it");

    Click(v.settings.m_tglInputAnd); // before the device reports the word again
    frmOptionsTestAccess::StatusTickAfter(*frame, 3100ms);
    EXPECT_EQ(Progress(frame),
              "The device has not confirmed \"AND\" off. Change the setting again to send it again.");
}

TEST_F(StatusLineTest, ImmediateWritesAreFollowedToo)
{
    ConnectAs("Stornavelquin");
    auto v = View();
    Click(v.settings.m_tglTestButton);
    EXPECT_EQ(Progress(frame), "Sending the test button setting");
    Deliver("ST");
    EXPECT_EQ(Progress(frame), "Test button setting saved: the device confirmed it");
    Click(v.settings.m_btnBatteryManualTest);
    EXPECT_EQ(Progress(frame), "Starting the battery test");
    frmOptionsTestAccess::StatusTickAfter(*frame, 3s);
    EXPECT_EQ(Progress(frame),
              "The device has not confirmed the battery test. Press the button again.");
}
} // namespace
