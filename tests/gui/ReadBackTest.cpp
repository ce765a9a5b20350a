// Status and settings lines as they reach the window: what each shows, what a
// bad value leaves alone, and what the technician's open editors keep.
#include "tests/support/GuiFixture.h"
#include "ui/controls/FixedTables.h"
#include "ui/controls/InputCtrl.h"

namespace
{
using ReadBackTest = GuiTest;

TEST_F(ReadBackTest, LiveStatusLines)
{
    ConnectAs("PellomarixXL");
    auto v = View();
    // Two faults with the same wording are both listed, not merged, and each entry ends with "; ".
    Deliver("RE18");
    EXPECT_EQ(v.settings.m_txtFaults->GetValue(), "HEM fault detected; HEM fault detected; ");
    Deliver("RE0");
    EXPECT_EQ(v.settings.m_txtFaults->GetValue(), "no actual error detected");
    Deliver("REzz");
    EXPECT_EQ(v.settings.m_txtFaults->GetValue(), "no actual error detected");

    // The text shows the number as received, while the gauge is held to 0..100: 150 fills it and
    // -5 empties it.
    Deliver("RF150");
    EXPECT_EQ(v.settings.m_txtLevelActual->GetValue(), "150");
    EXPECT_EQ(v.settings.m_gaugeLevel->GetValue(), 100);
    Deliver("RF-5");
    EXPECT_EQ(v.settings.m_txtLevelActual->GetValue(), "-5");
    EXPECT_EQ(v.settings.m_gaugeLevel->GetValue(), 0);
    // -1 is not a level like -5 above but the mark for a missing sensor: it disables the gauge and
    // its group, and the text is not rewritten.
    Deliver("RF-1");
    EXPECT_FALSE(v.settings.m_gaugeLevel->IsThisEnabled());
    EXPECT_FALSE(v.settings.m_grpLevel->IsThisEnabled());
    EXPECT_EQ(v.settings.m_txtLevelActual->GetValue(), "-5") << "no sensor: the last text stays";

    // 15 has its four lowest bits set, so the fourth output is reported as on and its box still
    // stays clear on this model.
    Deliver("RO15");
    EXPECT_TRUE(v.settings.m_chkOutputState3->IsChecked());
    EXPECT_FALSE(v.settings.m_chkOutputState4->IsChecked()) << "the vehicle has no fourth output state";

    // The digits run day, month, two-digit year, hour, minute, second: 31 12 99 23 59 59. The year
    // 99 is read as 2099.
    Deliver("RD311299235959");
    const wxDateTime expected(31, wxDateTime::Dec, 2099, 23, 59, 59);
    EXPECT_EQ(v.settings.m_txtDate->GetValue(), expected.Format("%x"));
    EXPECT_EQ(v.settings.m_txtTime->GetValue(), expected.Format("%X"));
    // In turn: too short, letters in the day, 31 February (right length, impossible date), and no
    // value at all.
    for (const char* bad : {"RD3112", "RDab1299235959", "RD310299120000", "RD"})
        Deliver(bad);
    EXPECT_EQ(v.settings.m_txtDate->GetValue(), expected.Format("%x")) << "bad clock lines change nothing";
}

TEST_F(ReadBackTest, ConfigurationWordSetsTheModelsControls)
{
    ConnectAs("Stornavelquin");
    auto v = View();
    // Ticked by hand first, so that the cleared box below can only come from the configuration
    // word.
    v.settings.m_chkOutputEnable1->SetValue(true);
    // 4096 is bit 12 alone (0x1000). It switches the AND toggle on, with red as its colour, and
    // every control checked here whose bit is 0 is cleared.
    Deliver("RC4096");
    EXPECT_TRUE(v.settings.m_tglInputAnd->GetValue());
    EXPECT_EQ(v.settings.m_tglInputAnd->GetBackgroundColour(), wxColour(255, 0, 0));
    EXPECT_FALSE(v.settings.m_chkOutputEnable1->IsChecked());
    EXPECT_FALSE(v.settings.m_inputCtrl3->GetInputEnable());
    // 8708 is 0x2204, so bits 13, 9 and 2 are set. They account for the three settings expected on
    // below, and with bit 12 now 0 the AND toggle goes back to off and white.
    Deliver("RC8708");
    EXPECT_TRUE(v.settings.m_inputCtrl3->GetInputEnable());
    EXPECT_TRUE(v.settings.m_inputCtrl4->GetInputInvert());
    EXPECT_TRUE(v.settings.m_chkOutputEnable1->IsChecked());
    EXPECT_FALSE(v.settings.m_tglInputAnd->GetValue());
    EXPECT_EQ(v.settings.m_tglInputAnd->GetBackgroundColour(), wxColour(255, 255, 255));
}

TEST_F(ReadBackTest, XlNeverShowsRadioSettings)
{
    ConnectAs("PellomarixXL");
    auto v = View();
    // Both radio controls start in the state the model must not show, so the checks below prove
    // that the line resets them and do not merely see defaults.
    v.settings.m_chkRadioInstalled->SetValue(true);
    v.settings.m_chkRadioStopsFog->Enable();
    // All sixteen bits are set, the radio ones included. The level box checked at the end shows
    // that the word was applied and only the radio part was held back.
    Deliver("RC" + std::to_string(0xffff));
    EXPECT_FALSE(v.settings.m_chkRadioInstalled->IsChecked());
    EXPECT_FALSE(v.settings.m_chkRadioStopsFog->IsChecked());
    EXPECT_FALSE(v.settings.m_chkRadioStopsFog->IsThisEnabled());
    EXPECT_TRUE(v.settings.m_chkLevelWhenArmed->IsChecked());
}

TEST_F(ReadBackTest, BuildingModelBatteryRecordAndSchedule)
{
    ConnectAs("Stornavelquin");
    auto v = View();
    // 13800 mV, 250 mA, okay, daily at 07:00, Sunday, the 1st.
    Deliver("RB000035E8000000FA1307" "0000");
    // The record is hexadecimal: 000035E8 is 13800 and 000000FA is 250, shown in volts and amperes
    // with three decimals.
    EXPECT_EQ(v.settings.m_txtBatteryVoltage->GetValue(), "13.800 V, 0.250 A, status: okay");
    EXPECT_TRUE(v.settings.m_rbBatteryDaily->GetValue());
    EXPECT_EQ(v.settings.m_cmbBatteryHour->GetSelection(), 7);
    EXPECT_EQ(v.settings.m_cmbBatteryWeekDay->GetSelection(), 6) << "Sunday is the list's last entry";
    EXPECT_TRUE(v.settings.m_cmbBatteryHour->IsThisEnabled());
    // A daily test needs only an hour, so the weekday list is disabled, although its selection is
    // still filled from the record.
    EXPECT_FALSE(v.settings.m_cmbBatteryWeekDay->IsThisEnabled());

    // The event stands for the technician opening the hour list, which from then on must not
    // change under the pointer.
    wxCommandEvent open(wxEVT_COMBOBOX_DROPDOWN, ID_BATTERY_HOUR);
    v.settings.m_cmbBatteryHour->ProcessWindowEvent(open);
    // The hour is now 0a (10), which the open list refuses. Weekday 01 selects entry 0, as Sunday
    // is 00 but stands last, and day 01 selects entry 1, as days count from 0.
    Deliver("RB000035E8000000FA24" "0a0101");
    EXPECT_TRUE(v.settings.m_rbBatteryArmed->GetValue());
    EXPECT_EQ(v.settings.m_lblBatteryNote->GetLabel(), BatteryWarnings[2]);
    EXPECT_FALSE(v.settings.m_cmbBatteryHour->IsThisEnabled());
    EXPECT_FALSE(v.settings.m_cmbBatteryDay->IsThisEnabled());
    EXPECT_EQ(v.settings.m_cmbBatteryHour->GetSelection(), 7) << "the open hour list is left alone";
    EXPECT_EQ(v.settings.m_cmbBatteryWeekDay->GetSelection(), 0);
    EXPECT_EQ(v.settings.m_cmbBatteryDay->GetSelection(), 1);

    // Only the status text is emptied: the schedule keeps the choice of the last full record.
    Deliver("RB0000");
    EXPECT_EQ(v.settings.m_txtBatteryVoltage->GetValue(), "") << "a short record empties the status";
    EXPECT_TRUE(v.settings.m_rbBatteryArmed->GetValue());
}

TEST_F(ReadBackTest, VehicleBatteryRecordIsItsVoltage)
{
    ConnectAs("PellomarixXL");
    // The vehicle sends plain decimal millivolts, not the building model's hexadecimal record.
    Deliver("RB12650");
    EXPECT_EQ(View().settings.m_txtBatteryVoltage->GetValue(), "12.650 V");
}

TEST_F(ReadBackTest, SequenceReadBackAndSaveChain)
{
    ConnectAs("Pellomarix");
    auto v = View();
    // The first digit is the index of the step and the rest its value in hexadecimal: step 3, 1E =
    // 30. Lower-case digits work too, as the next line shows.
    Deliver("R31E");
    EXPECT_EQ(v.settings.m_txtSeqPause2->GetValue(), "30");
    Deliver("R9ff");
    EXPECT_EQ(v.settings.m_seqValues[9], 255);

    v.settings.m_seqEdited = true; // the technician is typing
    // While the edited flag is set the line is dropped altogether: the save below still sends 001e
    // for this step, not 001f.
    Deliver("R31F");
    EXPECT_EQ(v.settings.m_txtSeqPause2->GetValue(), "30");

    // "x" and "65535" are the two entries that do not count as valid.
    const char* typed[] = {"1", "2", "3", "x", "65535", "6", "7", "8", "9"};
    wxTextCtrl* fields[] = {v.settings.m_txtSeqFog1, v.settings.m_txtSeqPause1, v.settings.m_txtSeqFog2, v.settings.m_txtSeqPause2,
                            v.settings.m_txtSeqFog3, v.settings.m_txtSeqPause3, v.settings.m_txtSeqFog4, v.settings.m_txtSeqPause4,
                            v.settings.m_txtSeqFog5};
    for (int i = 0; i < 9; ++i)
        fields[i]->ChangeValue(typed[i]);
    // Saving is a chain: the answer to step n sends step n + 1, as four hexadecimal digits. S0
    // sends "2" as S10002. S2 meets "x" and sends the stored 30 as 001e, and S3 meets 65535 and
    // sends the stored 0.
    for (int n = 0; n <= 7; ++n)
        Deliver("S" + std::to_string(n));
    EXPECT_EQ(Written(), "S10002\rS20003\rS3001e\rS40000\rS50006\rS60007\rS70008\rS80009\r")
        << "invalid fields go out with the value stored for them";
    EXPECT_TRUE(v.settings.m_seqEdited);
    // The answer to the last step sends nothing more and ends the edit, so lines from the device
    // fill the fields again.
    Deliver("S8");
    EXPECT_FALSE(v.settings.m_seqEdited);
    Deliver("R31F");
    EXPECT_EQ(v.settings.m_txtSeqPause2->GetValue(), "31");
}

TEST_F(ReadBackTest, DelaysThresholdTestButtonAndSetpoint)
{
    ConnectAs("PellomarixXL", true);
    auto v = View();
    // 65535 means no delay and leaves the field empty; 65534 is the highest value shown as a
    // number.
    Deliver("RY65535");
    EXPECT_EQ(v.settings.m_txtDelayTriggerFog->GetValue(), "");
    Deliver("RY65534");
    EXPECT_EQ(v.settings.m_txtDelayTriggerFog->GetValue(), "65534");
    Deliver("RZ12");
    EXPECT_EQ(v.settings.m_txtDelayArmedTrigger->GetValue(), "12");

    // The two delays are saved one after the other: the answer SZ sends the trigger delay, in
    // decimal here, and the answer SY ends the edit.
    v.settings.m_txtDelayTriggerFog->ChangeValue("45");
    Deliver("SZ");
    EXPECT_EQ(Written(), "SY45\r");
    v.settings.m_delayEdited = true;
    Deliver("RZ13");
    EXPECT_EQ(v.settings.m_txtDelayArmedTrigger->GetValue(), "12");
    Deliver("SY");
    EXPECT_FALSE(v.settings.m_delayEdited);

    // Only the low eight bits of the threshold are kept: 300 - 256 = 44.
    Deliver("RG300");
    EXPECT_EQ(v.settings.m_txtThreshold->GetValue(), "44");
    v.settings.m_thresholdEdited = true;
    Deliver("RG50");
    EXPECT_EQ(v.settings.m_txtThreshold->GetValue(), "44");

    Deliver("RT1");
    EXPECT_TRUE(v.settings.m_tglTestButton->GetValue());
    EXPECT_EQ(v.settings.m_tglTestButton->GetLabelText(), "enabled");
    // Only 1 was seen to switch the toggle on; 2 counts as off, although it is not 0.
    Deliver("RT2");
    EXPECT_FALSE(v.settings.m_tglTestButton->GetValue());
    EXPECT_EQ(v.settings.m_tglTestButton->GetLabelText(), "disabled");
    EXPECT_EQ(v.settings.m_tglTestButton->GetBackgroundColour(), wxColour(255, 255, 255));

    v.service.m_hemSetpointQuiet = false; // as after the technician sent a setpoint
    // The first answer is announced and makes the page quiet again, so HS78 opens no second
    // message.
    Deliver("HS77");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "HEM setpoint set to 77");
    EXPECT_EQ(v.service.m_txtHemSetpoint->GetValue(), "77");
    Deliver("HS78");
    EXPECT_EQ(dialogs.messages.size(), 1u) << "only the answer to a setting is announced";
}

TEST_F(ReadBackTest, SetpointIsIgnoredOutsideServiceMode)
{
    // The same line fills the field in the test above, where the connection is made with the
    // second argument true.
    ConnectAs("Pellomarix");
    Deliver("HS77");
    EXPECT_EQ(View().service.m_txtHemSetpoint->GetValue(), "");
}

TEST_F(ReadBackTest, IgnoredAcknowledgementsChangeNothing)
{
    ConnectAs("Stornavelquin");
    auto v = View();
    const wxString faults = v.settings.m_txtFaults->GetValue();
    // S9 lies just past the last sequence step, S8, so it must not continue the save chain, and
    // XY1 has a key the window does not know. Nothing may be written in reply to any of these.
    for (const char* line : {"SO1", "SE", "SB", "SC", "SS", "ST", "S9", "SG", "HK1", "SM", "XY1"})
        Deliver(line);
    EXPECT_EQ(v.settings.m_txtFaults->GetValue(), faults);
    EXPECT_EQ(Written(), "");
}
} // namespace
