// Firmware updates from the window to the device simulator on a
// pseudo-terminal, for devices that are slow to store a packet or to restart.
#include "tests/support/EndToEndFixture.h"
#include "tests/support/TechnicianActions.h"
#include "ui/frame/WindowIds.h"

#include <wx/button.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class EndToEndFirmware : public EndToEndFixture
{
protected:
    // The requests the simulator logged: each packet as its address, "FR" as itself.
    std::vector<std::string> UpdateRequests() const
    {
        std::vector<std::string> sent;
        std::istringstream log(Requests());
        for (std::string line; std::getline(log, line);)
            if (line.rfind("FW", 0) == 0)
                sent.push_back(line.substr(2, 4));
            else if (line == "FR")
                sent.push_back(line);
        return sent;
    }

    // The Service page shown and its own request answered, so that the
    // update's first answers meet no other.
    void ShowServicePage()
    {
        View().m_notebook->SetSelection(PageService);
        WaitFor([] { return false; }, 300);
    }
};

// The device takes 2.5 s to store the fourth packet (0030), past two of the
// window's time-outs: it gets the packet three times and answers every copy,
// late. Taken for the answer to the next packet, the second or third of those
// answers would move the window on while the device refuses 0040 (the
// seventh packet it receives, as every seventh): the window would send 0050
// next, which the device refuses for ever, or stores past a hole. Whether the
// device names the packet it answers, names none, or names the one it expects
// next.
class SlowPacket : public EndToEndFirmware, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(SlowPacket, ItsLateAnswersAreNotTakenForTheNextPackets)
{
    const std::string received = ForSimulator(ReceivedImagePath());
    StartSimulator("Stornavelquin", {"--fault", "slow-packet=4", "--refuse-every", "7", "--firmware-answers",
                                     GetParam(), "--firmware-image", received.c_str()});
    OpenWindow(true);
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return v.m_identified; }, 5000));
    ShowServicePage();

    const std::string image = FirmwareImage(200);
    ASSERT_TRUE(UpdateFirmware(image, 20000)) << v.firmware.m_lblFirmwareProgress->GetLabel() << "\n"
                                              << Requests();
    EXPECT_EQ(ReceivedImage(), image);
    const std::vector<std::string> sent = UpdateRequests();
    const std::vector<std::string> start = {"0000", "0010", "0020", "0030", "0030", "0030", "0040", "0040", "0050"};
    ASSERT_GE(sent.size(), start.size()) << Requests();
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + static_cast<long>(start.size())), start)
        << Requests();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "FR"), 1) << Requests();
}

INSTANTIATE_TEST_SUITE_P(AnswerForms, SlowPacket, ::testing::Values("address", "bare", "next"),
                         [](const auto& info) { return std::string(info.param); });

// The cable pulled in the middle of an update, and a device plugged in
// again: another model is asked who it is and gets no packet; the same model
// restarted meanwhile refuses the packet in hand, a bounded number of times.
// Either way the update stops and says why, and "cancel" works meanwhile.
struct ReplugCase
{
    const char* name;
    const char* model;
    const char* said; // how the progress line begins
    std::size_t mostPackets; // the next device gets
};

class CablePulledDuringUpdate : public EndToEndFirmware, public ::testing::WithParamInterface<ReplugCase>
{
};

TEST_P(CablePulledDuringUpdate, TheNextDeviceIsIdentifiedFirstAndTheUpdateStopsWithAWord)
{
    StartSimulator("Stornavelquin");
    OpenWindow(true);
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return v.m_identified; }, 5000));
    ShowServicePage();
    const wxString path = m_dir + "/image.plom";
    std::ofstream(path.ToStdString(), std::ios::binary) << FirmwareImage(8000);
    v.firmware.m_fpFirmware->SetPath(path);
    Click(v.firmware.m_btnFWStart);
    ASSERT_TRUE(WaitFor([&] { return v.firmware.m_fwTransfer.BytesAcknowledged() >= 800; }, 10000));

    StopSimulator();
    ASSERT_TRUE(WaitFor([&] { return v.firmware.m_fwTransfer.Paused(); }, 3000));
    EXPECT_TRUE(v.firmware.m_lblFirmwareProgress->GetLabel().StartsWith("Connection to the device lost"))
        << v.firmware.m_lblFirmwareProgress->GetLabel();
    EXPECT_TRUE(v.firmware.m_btnFWCancel->IsEnabled());

    const std::size_t before = Requests().size();
    StartSimulator(GetParam().model);
    ASSERT_TRUE(WaitFor([&] { return v.firmware.m_lblFirmwareProgress->GetLabel().StartsWith(GetParam().said); },
                        8000))
        << v.firmware.m_lblFirmwareProgress->GetLabel() << "\n" << Requests().substr(before);
    const std::string after = Requests().substr(before);
    EXPECT_EQ(after.rfind("ID\n", 0), 0u) << after;
    std::istringstream lines(after);
    std::size_t packets = 0;
    for (std::string line; std::getline(lines, line);)
        packets += line.rfind("FW", 0) == 0;
    EXPECT_LE(packets, GetParam().mostPackets) << after;
    EXPECT_FALSE(v.m_com->OtherWritesHeld());
    EXPECT_TRUE(v.firmware.m_btnFWStart->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    NextDevice, CablePulledDuringUpdate,
    ::testing::Values(ReplugCase{"AnotherModel", "PellomarixXL", "A PellomarixXL was connected in place", 0},
                      ReplugCase{"TheSameModelRestarted", "Stornavelquin", "The device refused the packet",
                                 FirmwareTransfer::kMostRefusals}),
    [](const auto& info) { return std::string(info.param.name); });

// The device stores its new firmware for a while before it restarts and
// answers one identification meanwhile, with the version it ran before. The
// window believes what the restarted device says: a new version, or plainly,
// the old one still; a device slower to restart than usual is waited for.
struct RestartCase
{
    const char* name;
    const char* restartDelayMs;
    std::vector<const char*> versionAfter; // simulator arguments
    const char* said;
};

class FirmwareRestart : public EndToEndFirmware, public ::testing::WithParamInterface<RestartCase>
{
};

TEST_P(FirmwareRestart, TheVersionIsTheRestartedDevicesOwn)
{
    std::vector<const char*> arguments = {"--no-pacing", "--restart-delay-ms", GetParam().restartDelayMs,
                                          "--identify-before-restart"};
    arguments.insert(arguments.end(), GetParam().versionAfter.begin(), GetParam().versionAfter.end());
    StartSimulator("Stornavelquin", arguments);
    OpenWindow(true);
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return v.m_identified; }, 5000));
    ShowServicePage();

    ASSERT_TRUE(UpdateFirmware(FirmwareImage(100), 10000)) << Requests();
    ASSERT_TRUE(WaitFor([&] { return v.firmware.m_lblFirmwareProgress->GetLabel().StartsWith("The device is back"); },
                        12000))
        << v.firmware.m_lblFirmwareProgress->GetLabel() << "\n" << Requests();
    EXPECT_EQ(v.firmware.m_lblFirmwareProgress->GetLabel(), GetParam().said);
    std::vector<wxString> words; // of the update's ending
    for (const wxString& message : m_dialogs.messages)
        if (message.StartsWith("The device"))
            words.push_back(message);
    EXPECT_EQ(words, std::vector<wxString>{GetParam().said}) << "one word, and no other";
}

INSTANTIATE_TEST_SUITE_P(
    Versions, FirmwareRestart,
    ::testing::Values(
        RestartCase{"NewVersion", "2000", {"--version-after-update", "2.4"},
                    "The device is back after the update and reports firmware version 2.4."},
        RestartCase{"OldVersionStill", "2000", {},
                    "The device is back after the update but still reports firmware version 2.3, the version "
                    "it ran before. The update may not have been applied: unless the file holds that same "
                    "version, start the update again."},
        // Asked after the usual restart time, the old firmware still answers.
        RestartCase{"NewVersionAfterASlowRestart", "5000", {"--version-after-update", "2.4"},
                    "The device is back after the update and reports firmware version 2.4."}),
    [](const auto& info) { return std::string(info.param.name); });

// "Load settings..." pressed while the firmware goes out is refused with a
// word, and the update's packets go out alone: between the first packet and
// the closing request the device hears nothing else.
TEST_F(EndToEndFirmware, ASettingsLoadDuringAnUpdateIsRefusedAndNothingElseGoesOut)
{
    const std::string received = ForSimulator(ReceivedImagePath());
    StartSimulator("Stornavelquin", {"--firmware-image", received.c_str()});
    OpenWindow(true);
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return v.m_identified; }, 5000));
    ShowServicePage();

    const std::string image = FirmwareImage(400);
    const wxString path = m_dir + "/image.plom";
    std::ofstream(path.ToStdString(), std::ios::binary) << image;
    v.firmware.m_fpFirmware->SetPath(path);
    Click(v.firmware.m_btnFWStart);
    ASSERT_TRUE(WaitFor([&] { return v.firmware.m_fwTransfer.BytesAcknowledged() >= 64; }, 5000));
    m_dialogs.messages.clear();
    Click(static_cast<wxButton*>(m_frame->FindWindow(ID_LOAD_SETTINGS)));
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_TRUE(m_dialogs.messages[0].StartsWith("The device's firmware is being updated.")) << m_dialogs.messages[0];
    ASSERT_TRUE(WaitFor([&] { return v.firmware.m_fwTransfer.GetState() == FirmwareTransfer::State::Finished; },
                        20000))
        << Requests();
    EXPECT_EQ(ReceivedImage(), image);

    const std::string requests = Requests();
    const std::size_t first = requests.find("FW0000");
    const std::size_t closing = requests.find("FR\n", first);
    ASSERT_NE(closing, std::string::npos) << requests;
    std::istringstream during(requests.substr(first, closing - first));
    for (std::string line; std::getline(during, line);)
        EXPECT_EQ(line.rfind("FW", 0), 0u) << line;
}
} // namespace
