// The tool against a simulated device that misbehaves on purpose (the
// simulator's --fault table, cable pulls, a noisy firmware line): nothing the
// technician did is lost, the window keeps showing what the device holds, and
// nothing crashes, asserts, leaks or writes a request the device does not know.
#include "tests/support/EndToEndFixture.h"
#include "tests/support/TechnicianActions.h"

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <functional>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/debug.h>

namespace
{

// Every request form the tool may write, as the simulator logs it (the line
// without its CR). Anything else on the wire is a byte the device never asked
// for.
bool IsKnownRequest(const std::string& line)
{
    static const std::regex forms(
        "ID|RI|RJ|RD|FR|JC|JT|SS|SE0000|HS|HS-?[0-9]+|ST[01]|SQ[01]|SO[01248]|SM[0-9a-f]{2}"
        "|SZ-?[0-9]+|SY-?[0-9]+|S[0-9][0-9a-f]{4}|SG[0-9]+|SB[0-9a-f]{8}|SD[0-9]{12}(0[0-6])?"
        "|SC[0-9]+|FW[0-9A-F]{38}");
    return std::regex_match(line, forms);
}

std::string Tail(const std::string& text, std::size_t length)
{
    return text.substr(text.size() > length ? text.size() - length : 0);
}

long ProcStatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    return -1;
}

int OpenDescriptors()
{
    int count = 0;
    if (DIR* fds = opendir("/proc/self/fd"))
    {
        while (const dirent* entry = readdir(fds))
            count += entry->d_name[0] != '.';
        closedir(fds);
    }
    return count - 1; // the directory being read
}

// Records toolkit assertions for the test that wants to name them; the
// handler the binary installs (a plain failure) comes back afterwards.
class AssertionRecorder
{
public:
    AssertionRecorder() : m_previous(wxSetAssertHandler(Record)) { Recorded().clear(); }
    ~AssertionRecorder() { wxSetAssertHandler(m_previous); }
    static std::vector<std::string>& Recorded()
    {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    static void Record(const wxString& file, int line, const wxString& func, const wxString& cond,
                       const wxString& msg)
    {
        Recorded().push_back(file.utf8_string() + ":" + std::to_string(line) + " " + func.utf8_string() +
                             ": " + cond.utf8_string() + " " + msg.utf8_string());
    }
    wxAssertHandler_t m_previous;
};

class FaultSurvivalTest : public EndToEndFixture
{
protected:
    void ExpectOnlyKnownRequests()
    {
        std::istringstream log(Requests());
        int lines = 0;
        for (std::string line; std::getline(log, line); ++lines)
            EXPECT_TRUE(IsKnownRequest(line)) << "the tool wrote \"" << line << "\"";
        EXPECT_GT(lines, 0);
    }

    // Fires the supervision tick every 20 ms while waiting, so that a lost
    // device is noticed and found again without the 1 s timer's delay.
    bool WaitTicking(const std::function<bool()>& condition, int milliseconds)
    {
        auto lastTick = std::chrono::steady_clock::now();
        return WaitFor([&] {
            if (std::chrono::steady_clock::now() - lastTick > std::chrono::milliseconds(20))
            {
                FireSupervisionTick();
                lastTick = std::chrono::steady_clock::now();
            }
            return condition();
        }, milliseconds);
    }
};

// The window is hidden: shown under Xvfb, the toolkit's drawing caches fill
// by some 30 kB a reconnection and empty every 15 to 20 s, a saw-tooth of
// several megabytes that would hide a leak of the tool's own. Hidden, the
// link, the handlers and the controls' values work as shown, and the heap
// stays flat to a few kilobytes over hundreds of cycles.
TEST_F(FaultSurvivalTest, AHundredUnplugsReconnectEveryTimeWithoutGrowingDescriptorsOrMemory)
{
    StartSimulator("Pellomarix", {"--no-pacing", "--unplug-pause-ms", "30"});
    OpenWindow();
    m_frame->Hide();
    auto v = View();
    auto identificationRequests = [&] {
        const std::string requests = "\n" + Requests();
        std::size_t count = 0;
        for (std::size_t at = 0; (at = requests.find("\nID\n", at)) != std::string::npos; ++at)
            ++count;
        return count;
    };
    // A whole reconnection can happen within one pass of the event loop, so
    // the blank top line in between may never be seen: a cycle is over when
    // the window has asked the replugged device who it is and shows the answer.
    auto cycle = [&] {
        const std::size_t asked = identificationRequests();
        PullCable();
        return WaitTicking([&] {
            return identificationRequests() > asked && v.m_identified &&
                   v.m_txtDeviceId->GetValue() == "Pellomarix v. 2.3";
        }, 3000);
    };
    ASSERT_TRUE(WaitFor([&] { return !v.m_txtDeviceId->IsEmpty(); }, 5000));
    ASSERT_TRUE(cycle()) << "warm-up";
    // The window settles into its reporting state before the first measure.
    WaitFor([] { return false; }, 300);
    const int descriptors = OpenDescriptors();
    const long rss = ProcStatusKilobytes("VmRSS:");

    for (int i = 1; i <= 100; ++i)
        ASSERT_TRUE(cycle()) << "cycle " << i << ": " << v.m_txtDeviceId->GetHint().utf8_string() << "\n"
                             << Tail(SimulatorOutput(), 600) << "\n" << Tail(Requests(), 300);
    WaitFor([] { return false; }, 300);

    EXPECT_EQ(OpenDescriptors(), descriptors);
    // A leak of 5 kB a cycle shows; the allocator's own ups and downs stay
    // well below this.
    EXPECT_LT(ProcStatusKilobytes("VmRSS:") - rss, 512) << "kB after 100 cycles, from " << rss;
    const std::string requests = Requests();
    EXPECT_NE(requests.find("SQ1\n", requests.rfind("ID\n")), std::string::npos)
        << "reports switched on again after the last reconnection";
    ExpectOnlyKnownRequests();
}

struct FirmwareCase
{
    const char* name;
    std::vector<const char*> faults;
    std::size_t imageSize;
    const char* simulatorSays = nullptr; // proof that the fault struck
};

void PrintTo(const FirmwareCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirmwareThroughFaults : public FaultSurvivalTest, public ::testing::WithParamInterface<FirmwareCase>
{
};

// The window repeats each packet, unchanged, until the device takes it; the
// device keeps what it has through a cable pull (its power does not come from
// the cable), so the repeat after a pull lands on the packet it stored last.
TEST_P(FirmwareThroughFaults, TheImageArrivesByteForByteAndTheDeviceRestarts)
{
    const FirmwareCase& c = GetParam();
    const std::string received = ReceivedImagePath();
    std::vector<const char*> arguments = {"--no-pacing", "--unplug-pause-ms", "300", "--firmware-image",
                                          received.c_str()};
    arguments.insert(arguments.end(), c.faults.begin(), c.faults.end());
    StartSimulator("Stornavelquin", arguments);
    OpenWindow(true);
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return v.m_identified; }, 5000));

    const std::string image = FirmwareImage(c.imageSize);
    ASSERT_TRUE(UpdateFirmware(image, 25000)) << v.firmware.m_lblFirmwareProgress->GetLabel() << "\n"
                                              << SimulatorOutput();

    const std::string rebuilt = ReceivedImage();
    EXPECT_EQ(rebuilt.size(), image.size());
    EXPECT_TRUE(rebuilt == image) << "the image the device wrote differs from the file";
    if (c.simulatorSays)
    {
        EXPECT_NE(SimulatorOutput().find(c.simulatorSays), std::string::npos)
            << SimulatorOutput() << Requests().substr(0, 600);
    }
    EXPECT_TRUE(RestartedDeviceIdentified(5000)) << "the restarted device is found again";
    ExpectOnlyKnownRequests();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirmwareThroughFaults,
    ::testing::Values(
        // 125 packets: about seven unanswered ones at a second each.
        FirmwareCase{"RefusedAndUnansweredPackets", {"--refuse-every", "10", "--silent-every", "20"}, 2000},
        // The 40th packet answered is stored, then the cable goes before its
        // answer (which packet that is depends on repeats before it: an answer
        // that meets the window's first requests after identification is lost).
        FirmwareCase{"CablePulledAfterThe40thPacket", {"--fault", "unplug-after=FW,40"}, 1000,
                     "pulled the cable instead of answering \"FW0"},
        // Damaged answers: a lost one waits for the time-out, one that reads
        // otherwise than "ok" for this packet has it sent again.
        FirmwareCase{"GarbledAndCutAnswers", {"--fault", "garble=9", "--fault", "cut=4,30"}, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChainCase
{
    const char* name;
    std::vector<const char*> faults;
    const char* stalledAt;     // the last request of the first attempt
    const char* simulatorSays; // proof that the fault struck there
    bool linkLost = false;     // the typing and the chain end with the link
};

void PrintTo(const ChainCase& c, std::ostream* out)
{
    *out << c.name;
}

class SaveChainThroughFaults : public FaultSurvivalTest, public ::testing::WithParamInterface<ChainCase>
{
};

// A sequence save that stops halfway keeps the technician's typing, unless the
// link was lost: typing meant for the device that went away ends with it.
// Cancelled and saved again, the whole sequence reaches the device.
TEST_P(SaveChainThroughFaults, AStalledChainIsCancelledAndTheNextSaveReachesTheDevice)
{
    const ChainCase& c = GetParam();
    std::vector<const char*> arguments = {"--no-pacing", "--unplug-pause-ms", "300"};
    arguments.insert(arguments.end(), c.faults.begin(), c.faults.end());
    StartSimulator("Pellomarix", arguments);
    OpenWindow();
    auto v = View();
    wxTextCtrl* const sequence[] = {v.settings.m_txtSeqFog1, v.settings.m_txtSeqPause1, v.settings.m_txtSeqFog2,
                                    v.settings.m_txtSeqPause2, v.settings.m_txtSeqFog3, v.settings.m_txtSeqPause3,
                                    v.settings.m_txtSeqFog4, v.settings.m_txtSeqPause4, v.settings.m_txtSeqFog5};
    auto typeSequence = [&](int first) {
        for (int i = 0; i < 9; ++i)
            Type(sequence[i], wxString::Format("%d", first + i));
    };
    auto sequenceShows = [&](int first) {
        for (int i = 0; i < 9; ++i)
            if (sequence[i]->GetValue() != wxString::Format("%d", first + i))
                return false;
        return true;
    };
    ASSERT_TRUE(WaitFor([&] { return !v.settings.m_txtSeqFog5->IsEmpty(); }, 5000));

    typeSequence(100);
    PressEnter(v.settings.m_txtSeqFog5);
    ASSERT_TRUE(WaitFor([&] { return Requests().find(std::string(c.stalledAt) + "\n") != std::string::npos; },
                        3000))
        << Requests();
    WaitFor([] { return false; }, 1500); // more than a round of reports, and the cable back
    EXPECT_EQ(v.settings.m_seqEdited, !c.linkLost) << "the chain ends only with the link";
    EXPECT_EQ(sequenceShows(100), !c.linkLost) << "the typing is kept until the link is lost";
    const std::string firstAttempt = Requests();
    const std::string afterStall = firstAttempt.substr(firstAttempt.find(c.stalledAt));
    EXPECT_FALSE(std::regex_search(afterStall.substr(1), std::regex("\nS[0-9]")))
        << "no value after the stalled one:\n" << afterStall;
    EXPECT_NE(SimulatorOutput().find(c.simulatorSays), std::string::npos) << SimulatorOutput();
    ASSERT_TRUE(WaitFor([&] { return v.m_identified; }, 5000)) << "the device is back";

    Type(v.settings.m_txtSeqFog1, "1");
    Click(v.settings.m_btnSeqCancel);
    EXPECT_FALSE(v.settings.m_seqEdited);
    typeSequence(300);
    Click(v.settings.m_btnSeqSave);
    ASSERT_TRUE(WaitFor([&] { return !v.settings.m_seqEdited; }, 3000)) << "the second chain ends with S8";
    for (wxTextCtrl* field : sequence)
        field->ChangeValue("");
    EXPECT_TRUE(WaitFor([&] { return sequenceShows(300); }, 3000)) << "the device reports what was saved";
    ExpectOnlyKnownRequests();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveChainThroughFaults,
    ::testing::Values(
        ChainCase{"FirstAcknowledgementOfTheFourthValueWithheld", {"--fault", "withhold-ack=S3,1"}, "S30067",
                  "withheld the answer to \"S30067\""},
        ChainCase{"CablePulledAfterTheFifthValue", {"--fault", "unplug-after=S4"}, "S40068",
                  "pulled the cable instead of answering \"S40068\"", true}),
    [](const auto& info) { return std::string(info.param.name); });

// What the simulated Stornavelquin holds from the factory, as the Settings
// page shows it; empty when every control agrees.
std::string StoredSettingsDisagreeing(frmOptionsTestAccess::View& v)
{
    std::string wrong;
    auto expect = [&](const char* what, const wxString& shown, const wxString& stored) {
        if (shown != stored)
            wrong += std::string(what) + " shows \"" + shown.utf8_string() + "\"; ";
    };
    expect("identification", v.m_txtDeviceId->GetValue(), "Stornavelquin v. 2.3");
    expect("armed-to-trigger delay", v.settings.m_txtDelayArmedTrigger->GetValue(), "30");
    expect("trigger-to-fog delay", v.settings.m_txtDelayTriggerFog->GetValue(), "2");
    wxTextCtrl* const sequence[] = {v.settings.m_txtSeqFog1, v.settings.m_txtSeqPause1, v.settings.m_txtSeqFog2,
                                    v.settings.m_txtSeqPause2, v.settings.m_txtSeqFog3, v.settings.m_txtSeqPause3,
                                    v.settings.m_txtSeqFog4, v.settings.m_txtSeqPause4, v.settings.m_txtSeqFog5};
    const char* const stored[] = {"30", "60", "15", "60", "15", "0", "0", "0", "0"};
    for (int i = 0; i < 9; ++i)
        expect("sequence field", sequence[i]->GetValue(), stored[i]);
    expect("threshold", v.settings.m_txtThreshold->GetValue(), "20");
    expect("weekly battery test", v.settings.m_rbBatteryWeekly->GetValue() ? "yes" : "no", "yes");
    expect("battery test hour", wxString::Format("%d", v.settings.m_cmbBatteryHour->GetSelection()), "7");
    expect("battery test weekday (Monday)", wxString::Format("%d", v.settings.m_cmbBatteryWeekDay->GetSelection()), "0");
    expect("mode", wxString::Format("%d", v.settings.m_cmbMode->GetSelection()), "0");
    for (wxCheckBox* output : {v.settings.m_chkOutputEnable1, v.settings.m_chkOutputEnable2, v.settings.m_chkOutputEnable3,
                               v.settings.m_chkOutputEnable4})
        expect("output enabled", output->GetValue() ? "yes" : "no", "yes");
    if (v.settings.m_txtDate->IsEmpty())
        wrong += "no device clock; ";
    return wrong;
}

struct LineFaultCase
{
    const char* name;
    std::vector<const char*> faults;
};

void PrintTo(const LineFaultCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsThroughLineFaults : public FaultSurvivalTest,
                                  public ::testing::WithParamInterface<LineFaultCase>
{
};

// At the real line rate, with the device reporting once a second: once the
// page has shown the device's settings it never shows anything else, whatever
// the line does to the reports.
TEST_P(SettingsThroughLineFaults, TheSettingsPageKeepsShowingTheDevicesValues)
{
    const AssertionRecorder assertions;
    StartSimulator("Stornavelquin", GetParam().faults);
    OpenWindow();
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return StoredSettingsDisagreeing(v).empty(); }, 8000))
        << StoredSettingsDisagreeing(v) << "\n" << Requests();

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    std::string wrong;
    while (wrong.empty() && std::chrono::steady_clock::now() < until)
    {
        WaitFor([] { return false; }, 20);
        wrong = StoredSettingsDisagreeing(v);
    }
    EXPECT_EQ(wrong, "");
    EXPECT_TRUE(m_dialogs.messages.empty()) << m_dialogs.messages[0].utf8_string();
    EXPECT_TRUE(AssertionRecorder::Recorded().empty()) << AssertionRecorder::Recorded()[0];
    ExpectOnlyKnownRequests();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsThroughLineFaults,
    ::testing::Values(LineFaultCase{"GarbledLines", {"--fault", "garble=3"}},
                      // The reports are switched on only after the armed check.
                      LineFaultCase{"LostArmedCheck", {"--fault", "withhold-ack=RI,1"}},
                      LineFaultCase{"CutLines", {"--fault", "cut=4,120"}},
                      LineFaultCase{"GarbageBetweenLines", {"--fault", "garbage=3"}},
                      LineFaultCase{"LateAnswers", {"--fault", "late=1500,ID", "--fault", "late=1200,RI",
                                                    "--fault", "late=1100,SQ"}},
                      LineFaultCase{"AllAtOnce", {"--fault", "garble=5", "--fault", "cut=7,120", "--fault",
                                                  "garbage=4", "--fault", "late=1500,ID"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
