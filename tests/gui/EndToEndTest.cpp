// The tool and the device simulator on a pseudo-terminal, reached like a real
// device through MARROWBY_PORTS: no fake anywhere between them.
#include "tests/support/EndToEndFixture.h"
#include "tests/support/ExpectedEventCodes.h"
#include "tests/support/TechnicianActions.h"
#include "ui/journal/Journal.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace
{
class EndToEndTest : public EndToEndFixture
{
protected:
    // The top line holds the device's identification. Without one it shows a
    // hint, which a Windows text field may give as its value.
    bool Identified() { return View().m_txtDeviceId->GetValue().StartsWith("Stornavelquin"); }
};

TEST_F(EndToEndTest, ConnectsReportsReconnectsAndSwitchesReportingOffOnClose)
{
    StartSimulator("Stornavelquin", {"--armed"});
    OpenWindow();
    ASSERT_TRUE(WaitFor([&] { return Identified(); }, 5000)) << View().m_txtDeviceId->GetValue();
    ASSERT_TRUE(WaitFor([&] { return !View().settings.m_txtDate->IsEmpty(); }, 5000))
        << "the device's reports reach the Settings page";
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0], "Warning! The Stornavelquin is armed!");
    EXPECT_EQ(Requests().rfind("ID\nRI\nSQ1\n", 0), 0u) << Requests();
    EXPECT_TRUE(WaitFor([&] { return View().settings.m_cmbMode->GetSelection() >= 0 &&
                                     !View().settings.m_txtBatteryVoltage->GetValue().StartsWith("0V"); },
                        5000));

    PullCable();
    ASSERT_TRUE(WaitFor([&] { return !Identified(); }, 3000));
    EXPECT_FALSE(View().m_pageSettings->IsEnabled());
    ASSERT_TRUE(WaitFor([&] { return Identified(); }, 5000))
        << "plugged back in, the device is found again";
    EXPECT_TRUE(WaitFor([&] { return m_dialogs.messages.size() == 2; }, 3000))
        << "the armed warning is checked again after reconnecting";

    CloseWindow();
    const std::string requests = Requests();
    EXPECT_EQ(requests.substr(requests.size() - 4), "SQ0\n");
}

// Values written from the window come back in the device's own reports: the
// fields are blanked after the save, and the read-back fills them again.
TEST_F(EndToEndTest, DelaysSequenceAndScheduleWrittenFromTheWindowComeBackFromTheDevice)
{
    StartSimulator("Stornavelquin", {"--no-pacing"});
    OpenWindow();
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return !v.settings.m_txtDelayArmedTrigger->IsEmpty() &&
                                     !v.settings.m_txtSeqFog5->IsEmpty() &&
                                     v.settings.m_cmbBatteryHour->GetSelection() >= 0; },
                        5000));

    Type(v.settings.m_txtDelayArmedTrigger, "1234");
    Type(v.settings.m_txtDelayTriggerFog, "4321");
    Click(v.settings.m_btnDelaySave);
    ASSERT_TRUE(WaitFor([&] { return !v.settings.m_delayEdited; }, 3000)) << "the chain ends with SY";
    v.settings.m_txtDelayArmedTrigger->ChangeValue("");
    v.settings.m_txtDelayTriggerFog->ChangeValue("");
    EXPECT_TRUE(WaitFor([&] { return v.settings.m_txtDelayArmedTrigger->GetValue() == "1234" &&
                                     v.settings.m_txtDelayTriggerFog->GetValue() == "4321"; },
                        3000));

    wxTextCtrl* const sequence[] = {v.settings.m_txtSeqFog1, v.settings.m_txtSeqPause1, v.settings.m_txtSeqFog2,
                                    v.settings.m_txtSeqPause2, v.settings.m_txtSeqFog3, v.settings.m_txtSeqPause3,
                                    v.settings.m_txtSeqFog4, v.settings.m_txtSeqPause4, v.settings.m_txtSeqFog5};
    for (int i = 0; i < 9; ++i)
        Type(sequence[i], wxString::Format("%d", 100 + i));
    PressEnter(v.settings.m_txtSeqFog5);
    ASSERT_TRUE(WaitFor([&] { return !v.settings.m_seqEdited; }, 3000)) << "the chain ends with S8";
    for (wxTextCtrl* field : sequence)
        field->ChangeValue("");
    EXPECT_TRUE(WaitFor([&] {
        for (int i = 0; i < 9; ++i)
            if (sequence[i]->GetValue() != wxString::Format("%d", 100 + i))
                return false;
        return true;
    }, 3000));

    Choose(v.settings.m_cmbBatteryHour, 7);
    Choose(v.settings.m_cmbBatteryWeekDay, 6); // Sunday
    Choose(v.settings.m_cmbBatteryDay, 0);
    Click(v.settings.m_rbBatteryWeekly);
    v.settings.m_cmbBatteryHour->SetSelection(0);
    v.settings.m_cmbBatteryWeekDay->SetSelection(0);
    v.settings.m_rbBatteryDisabled->SetValue(true);
    EXPECT_TRUE(WaitFor([&] { return v.settings.m_rbBatteryWeekly->GetValue() &&
                                     v.settings.m_cmbBatteryHour->GetSelection() == 7 &&
                                     v.settings.m_cmbBatteryWeekDay->GetSelection() == 6; },
                        3000));
    EXPECT_NE(Requests().find("SZ1234\nSY4321\n"), std::string::npos) << Requests();
    EXPECT_NE(Requests().find("SB02070000\n"), std::string::npos) << Requests();
}

TEST_F(EndToEndTest, AChainTheDeviceDoesNotAcknowledgeStallsUntilCancel)
{
    StartSimulator("Pellomarix", {"--no-pacing", "--withhold-ack", "SZ"});
    OpenWindow();
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return !v.settings.m_txtDelayArmedTrigger->IsEmpty(); }, 5000));
    Type(v.settings.m_txtDelayArmedTrigger, "50");
    Type(v.settings.m_txtDelayTriggerFog, "60");
    Click(v.settings.m_btnDelaySave);
    WaitFor([] { return false; }, 1500); // more than one round of reports
    EXPECT_TRUE(v.settings.m_delayEdited) << "no SZ, so no SY and no end of the chain";
    EXPECT_EQ(Requests().find("SY"), std::string::npos) << Requests();
    EXPECT_EQ(v.settings.m_txtDelayTriggerFog->GetValue(), "60") << "the typing is kept meanwhile";

    Type(v.settings.m_txtDelayTriggerFog, "61");
    Click(v.settings.m_btnDelayCancel);
    EXPECT_FALSE(v.settings.m_delayEdited);
    EXPECT_TRUE(WaitFor([&] { return v.settings.m_txtDelayArmedTrigger->GetValue() == "50" &&
                                     v.settings.m_txtDelayTriggerFog->GetValue() == "0"; },
                        3000))
        << "the device stored the first delay; the second was never sent";
}

// The journal read from the device, cleared of its temporary entries and read
// again, saved each time: the second file holds exactly the warnings and
// errors of the first, in the same order. The events the tool does not know
// are saved too, the one among the faults as a warning the device keeps.
TEST_F(EndToEndTest, JournalReloadClearTemporaryAndSave)
{
    StartSimulator("Stornavelquin", {"--no-pacing"});
    OpenWindow();
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return Identified(); }, 5000));
    v.m_notebook->SetSelection(PageJournal);
    auto button = [&](int id) { return static_cast<wxButton*>(m_frame->FindWindow(id)); };
    auto save = [&](const wxString& name) {
        m_dialogs.fileToChoose = m_dir + "/" + name;
        Click(button(ID_JOURNAL_SAVE));
        std::ifstream file(m_dialogs.fileToChoose.ToStdString(), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    };

    Click(button(ID_JOURNAL_RELOAD));
    ASSERT_TRUE(WaitFor([&] { return v.journal.m_journal->Count() > 0; }, 5000));
    const std::vector<std::string> full = save("full.csv");
    ASSERT_EQ(full.size(), v.journal.m_journal->Count() + 1);
    EXPECT_EQ(full[0], "\"Date\",\"Time\",\"Event-Type\",\"Description\"\r");
    // Each line's type and text, against the codes as written out for the
    // tests, not the simulator's table nor the tool's.
    std::set<std::string> knownEnds, seen;
    for (const ExpectedEvent& e : kExpectedEvents)
        knownEnds.insert(",\"" + std::string(e.typeName) + "\",\"" + e.buildingText + "\"\r");
    const std::set<std::string> unknownEnds = {",\"Info\",\"unknown event (code 0x0000)\"\r",
                                               ",\"Info\",\"unknown event (code 0x0013)\"\r",
                                               ",\"Warning\",\"unknown event (code 0x8005)\"\r"};
    knownEnds.insert(unknownEnds.begin(), unknownEnds.end());
    for (size_t i = 1; i < full.size(); ++i)
    {
        const std::string& line = full[i];
        const auto end = std::find_if(knownEnds.begin(), knownEnds.end(), [&](const std::string& known) {
            return line.size() > known.size() && line.compare(line.size() - known.size(), known.size(), known) == 0;
        });
        EXPECT_NE(end, knownEnds.end()) << line;
        if (end != knownEnds.end())
            seen.insert(*end);
    }
    EXPECT_GE(seen.size(), 10u) << "a week of the building model's events";
    EXPECT_TRUE(std::includes(seen.begin(), seen.end(), unknownEnds.begin(), unknownEnds.end()))
        << "the simulator's week holds each of these codes";
    std::vector<std::string> lasting = {full[0]};
    for (size_t i = 1; i < full.size(); ++i)
        if (full[i].find(",\"Info\",") == std::string::npos)
            lasting.push_back(full[i]);
    ASSERT_GT(lasting.size(), 1u);
    ASSERT_LT(lasting.size(), full.size());

    Click(button(ID_JOURNAL_CLEAR_TEMP));
    EXPECT_EQ(v.journal.m_journal->Count(), 0u);
    ASSERT_TRUE(WaitFor([&] { return v.journal.m_journal->Count() > 0; }, 5000));
    EXPECT_EQ(save("lasting.csv"), lasting);
    EXPECT_NE(Requests().find("RJ\nJT\nRJ\n"), std::string::npos) << Requests();
}
// A firmware image through a device that refuses some packets and ignores
// others: the window repeats them until the device has rebuilt the image byte
// for byte, and the device restarts after the closing request, which the
// window reports with the version the device now names.
TEST_F(EndToEndTest, AFirmwareImageArrivesWholeThroughRefusedAndUnansweredPackets)
{
    const std::string received = ForSimulator(ReceivedImagePath());
    StartSimulator("Stornavelquin", {"--no-pacing", "--refuse-every", "7", "--silent-every", "13",
                                     "--firmware-image", received.c_str(),
                                     "--version-after-update", "2.4"});
    OpenWindow(true);
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return v.m_identified; }, 5000));

    const std::string image = FirmwareImage(500);
    ASSERT_TRUE(UpdateFirmware(image, 20000)) << v.firmware.m_lblFirmwareProgress->GetLabel() << "\n" << Requests();
    EXPECT_GE(v.firmware.m_fwTransfer.Repeats(), 32u / 7 + 32u / 13);
    EXPECT_TRUE(v.firmware.m_lblFirmwareProgress->GetLabel().Contains("restarts"));
    EXPECT_EQ(ReceivedImage(), image);

    // The restarted device is found again and asked who it is.
    EXPECT_TRUE(RestartedDeviceIdentified(5000)) << Requests();
    const wxString back = "The device is back after the update and reports firmware version 2.4.";
    EXPECT_TRUE(WaitFor([&] { return v.firmware.m_lblFirmwareProgress->GetLabel() == back; }, 2000))
        << v.firmware.m_lblFirmwareProgress->GetLabel();
    EXPECT_EQ(std::count(m_dialogs.messages.begin(), m_dialogs.messages.end(), back), 1)
        << "said once, in a message too";
    EXPECT_EQ(v.m_txtDeviceId->GetValue(), "Stornavelquin v. 2.4");
}

// Devices word their answers to packets differently; only the ending "ok"
// says a packet was stored. Every fifth packet is refused, so that each form's
// refusal is met too.
class FirmwareAnswerForms : public EndToEndFixture, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(FirmwareAnswerForms, AFirmwareImageArrivesWholeWhateverTheAnswersLookLike)
{
    const std::string received = ForSimulator(ReceivedImagePath());
    StartSimulator("Pellomarix", {"--no-pacing", "--refuse-every", "5", "--firmware-answers",
                                  GetParam(), "--firmware-image", received.c_str()});
    OpenWindow(true);
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return v.m_identified; }, 5000));

    const std::string image = FirmwareImage(300);
    ASSERT_TRUE(UpdateFirmware(image, 10000)) << v.firmware.m_lblFirmwareProgress->GetLabel();
    EXPECT_EQ(ReceivedImage(), image);
    // 19 packets, each fifth refused; an answer the window's own requests
    // cut off at the start (HS) may cost one time-out more.
    EXPECT_GE(v.firmware.m_fwTransfer.Repeats(), 4u) << Requests();
    EXPECT_LE(v.firmware.m_fwTransfer.Repeats(), 5u) << Requests();
}

INSTANTIATE_TEST_SUITE_P(Forms, FirmwareAnswerForms,
                         ::testing::Values("address", "bare", "next", "word"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
