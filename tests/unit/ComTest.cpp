#include "link/Com.h"
#include "tests/support/FakeBridge.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <vector>

namespace
{
// Stands in for the window: collects the lines the link hands on.
class LineRecorder : public wxEvtHandler
{
public:
    LineRecorder() { Bind(ComReceiveEvent, &LineRecorder::OnLine, this); }
    std::vector<std::pair<int, wxString>> lines;

private:
    void OnLine(ComEvent& event) { lines.emplace_back(event.GetId(), event.GetString()); }
};

class ComTest : public ::testing::Test
{
protected:
    void Tick()
    {
        wxTimerEvent tick(m_tickSource);
        com.OnTimerTimeout(tick);
        // The unit tests run a console application: wxTheApp would cast it to
        // the window's application class, which it is not.
        wxAppConsole::GetInstance()->ProcessPendingEvents();
    }

    wxTimer m_tickSource;
    FakeBridge bridge; // installed before the link picks its driver
    LineRecorder owner;
    Com com{&owner, -1};
};

struct DiscoveryCase
{
    std::vector<std::string> descriptions;
    bool opens;
    Com::DeviceType model;
    int openedDevice;
};

TEST_F(ComTest, DiscoveryTakesTheFirstExactDescription)
{
    const DiscoveryCase cases[] = {
        {{}, false, Com::DeviceNone, -1},
        {{"FT232R USB UART"}, false, Com::DeviceNone, -1},
        {{"pellomarix", "Pellomarix ", "PELLOMARIXXL"}, false, Com::DeviceNone, -1},
        {{"PellomarixXL"}, true, Com::DevicePellomarixXL, 0},
        {{"Other", "Stornavelquin", "Pellomarix"}, true, Com::DeviceStornavelquin, 1},
        {{"Pellomarix", "Stornavelquin"}, true, Com::DevicePellomarix, 0},
    };
    for (const DiscoveryCase& c : cases)
    {
        FakeBridge local;
        LineRecorder sink;
        for (const std::string& description : c.descriptions)
            local.Add(description);
        Com link(&sink, -1);
        EXPECT_EQ(link.Open(), c.opens);
        EXPECT_EQ(link.IsOpen(), c.opens);
        EXPECT_EQ(link.GetDeviceType(), c.model);
        for (int i = 0; i < static_cast<int>(c.descriptions.size()); ++i)
            EXPECT_EQ(local.At(i).opens, i == c.openedDevice ? 1 : 0);
    }
}

TEST_F(ComTest, OpenSetsTheLineAndDrainsWhatTheDeviceSentBefore)
{
    bridge.Add("Pellomarix");
    bridge.Feed(0, std::string(300, 'x'));
    ASSERT_TRUE(com.Open());
    EXPECT_EQ(bridge.lastBaud, 38400u);
    EXPECT_EQ(bridge.lastWordLength, 8);
    EXPECT_EQ(bridge.lastStopBits, 0);
    EXPECT_EQ(bridge.lastParity, 0);
    EXPECT_EQ(bridge.readSizes, (std::vector<std::uint32_t>{255, 45}));
    EXPECT_TRUE(bridge.At(0).toHost.empty());
}

TEST_F(ComTest, FailuresLeaveTheLinkClosed)
{
    bridge.Add("Stornavelquin");
    bridge.listResult = kBridgeIoError;
    EXPECT_FALSE(com.Open());
    EXPECT_EQ(com.GetDeviceType(), Com::DeviceNone);

    bridge.listResult = kBridgeOk;
    bridge.At(0).openResult = kBridgeDeviceBusy;
    EXPECT_FALSE(com.Open());
    EXPECT_FALSE(com.IsOpen());

    bridge.At(0).openResult = kBridgeOk;
    bridge.At(0).baudResult = kBridgeInvalidBaudRate;
    EXPECT_FALSE(com.Open());
    EXPECT_FALSE(com.IsOpen());
    EXPECT_EQ(bridge.OpenHandles(), 0) << "a device whose line cannot be set is closed again";
}

// A device that another program (another Marrowby's window) holds is told
// from no device: by its open, refused as busy, or, where the bridge cannot
// name a device held elsewhere (the vendor's library), by the listing alone.
struct InUseCase
{
    const char* description;
    std::uint32_t flags;
    BridgeStatus openResult;
    bool inUse;
};

TEST(ComInUse, OnlyABusyOpenOrAnUnnamedDeviceHeldElsewhereIsInUse)
{
    const InUseCase cases[] = {
        {"Pellomarix", 0, kBridgeDeviceBusy, true},
        {"", kBridgeRecordOpenElsewhere, kBridgeDeviceNotOpened, true},
        {"Pellomarix", 0, kBridgeDeviceNotOpened, false},
        {"Stornavelquin", 0, kBridgeAccessDenied, false},
        {"FT232R USB UART", kBridgeRecordOpenElsewhere, kBridgeDeviceNotOpened, false},
        {"", 0, kBridgeOk, false},
    };
    for (const InUseCase& c : cases)
    {
        FakeBridge bridge;
        bridge.At(bridge.Add(c.description)).flags = c.flags;
        bridge.At(0).openResult = c.openResult;
        Com link;
        EXPECT_FALSE(link.Open());
        EXPECT_EQ(link.FoundDeviceInUse(), c.inUse) << '"' << c.description << "\", open " << c.openResult;
    }
}

TEST(ComInUse, AFreeDeviceIsOpenedBesideOneHeldElsewhereAndTheNextOpenForgets)
{
    FakeBridge bridge;
    bridge.At(bridge.Add("")).flags = kBridgeRecordOpenElsewhere;
    bridge.Add("PellomarixXL");
    Com link;
    EXPECT_TRUE(link.Open());
    EXPECT_FALSE(link.FoundDeviceInUse());
    link.Close();

    bridge.At(1).openResult = kBridgeDeviceBusy;
    EXPECT_FALSE(link.Open());
    EXPECT_TRUE(link.FoundDeviceInUse());
    bridge.Unplug(0);
    bridge.Unplug(1);
    EXPECT_FALSE(link.Open());
    EXPECT_FALSE(link.FoundDeviceInUse()) << "unplugged since";
}

TEST_F(ComTest, HandsOnOneCompleteLinePerTick)
{
    bridge.Add("Pellomarix");
    ASSERT_TRUE(com.Open());

    bridge.Feed(0, "ID");
    Tick();
    bridge.Feed(0, " 42\r");
    Tick();
    EXPECT_TRUE(owner.lines.empty());
    bridge.Feed(0, "\nRI5\r\nXYz\r\n");
    Tick();
    ASSERT_EQ(owner.lines.size(), 1u);
    EXPECT_EQ(owner.lines[0], std::make_pair(6065, wxString(" 42")));
    Tick();
    Tick();
    ASSERT_EQ(owner.lines.size(), 3u);
    EXPECT_EQ(owner.lines[1], std::make_pair(6072, wxString("5")));
    EXPECT_EQ(owner.lines[2], std::make_pair(0, wxString("z"))) << "unknown keys get id 0";
}

TEST_F(ComTest, ReadsAtMost255BytesPerTick)
{
    bridge.Add("Pellomarix");
    ASSERT_TRUE(com.Open());
    bridge.readSizes.clear();
    bridge.Feed(0, "RJ" + std::string(596, 'a') + "\r\n");
    Tick();
    Tick();
    EXPECT_TRUE(owner.lines.empty());
    Tick();
    EXPECT_EQ(bridge.readSizes, (std::vector<std::uint32_t>{255, 255, 90}));
    ASSERT_EQ(owner.lines.size(), 1u);
    EXPECT_EQ(owner.lines[0].first, 6073);
    EXPECT_EQ(owner.lines[0].second.length(), 596u);
}

TEST_F(ComTest, KeyDictionaryHoldsAll52Keys)
{
    bridge.Add("Pellomarix");
    ASSERT_TRUE(com.Open());
    const char* keys[] = {"ID", "SO", "RO", "SD", "RD", "SE", "RE", "RI", "RJ", "RB", "SB",
                          "SC", "RC", "SQ", "SS", "RT", "ST", "R0", "S0", "R1", "S1", "R2",
                          "S2", "R3", "S3", "R4", "S4", "R5", "S5", "R6", "S6", "R7", "S7",
                          "R8", "S8", "R9", "S9", "RF", "RG", "SG", "HS", "HK", "RZ", "SZ",
                          "RY", "SY", "JC", "JT", "SM", "RM", "FW", "FR"};
    for (const char* key : keys)
    {
        bridge.Feed(0, std::string(key) + "1\r\n");
        Tick();
    }
    ASSERT_EQ(owner.lines.size(), 52u);
    for (int i = 0; i < 52; ++i)
        EXPECT_EQ(owner.lines[i].first, 6065 + i) << keys[i];
}

TEST_F(ComTest, UnplugIsNoticedOnTheNextTickAndReopeningReleasesTheOldHandle)
{
    bridge.Add("Stornavelquin");
    ASSERT_TRUE(com.Open());
    bridge.Unplug(0);
    Tick();
    EXPECT_FALSE(com.IsOpen());
    EXPECT_TRUE(owner.lines.empty());
    EXPECT_FALSE(com.Open()) << "nothing to find while unplugged";

    bridge.Plug(0);
    ASSERT_TRUE(com.Open());
    EXPECT_EQ(bridge.At(0).closes, 1);
    EXPECT_EQ(bridge.OpenHandles(), 1);
    EXPECT_EQ(com.GetDeviceType(), Com::DeviceStornavelquin);
}

TEST_F(ComTest, KnowsTheSerialNumberOfTheDeviceItOpenedUntilTheLinkGoes)
{
    bridge.Add("FT232R USB UART", "A0000001");
    bridge.Add("Stornavelquin", "FT5XK2QA");
    bridge.Add("Stornavelquin", "FT7QP3ZB");
    bridge.Add("Pellomarix");
    EXPECT_EQ(com.SerialNumber(), "");
    ASSERT_TRUE(com.Open());
    EXPECT_EQ(com.SerialNumber(), "FT5XK2QA") << "the opened device's, not the first listed";

    bridge.Unplug(1);
    Tick();
    ASSERT_FALSE(com.IsOpen());
    EXPECT_EQ(com.SerialNumber(), "") << "still known after the link went";

    // The other unit of the same model is told apart by its serial number alone.
    ASSERT_TRUE(com.Open());
    EXPECT_EQ(com.GetDeviceType(), Com::DeviceStornavelquin);
    EXPECT_EQ(com.SerialNumber(), "FT7QP3ZB");
    com.Close();
    EXPECT_EQ(com.SerialNumber(), "");

    bridge.Unplug(2);
    ASSERT_TRUE(com.Open());
    EXPECT_EQ(com.GetDeviceType(), Com::DevicePellomarix);
    EXPECT_EQ(com.SerialNumber(), "") << "a bridge without a serial number";
}

TEST_F(ComTest, RequestsWriteTheirTextWithACarriageReturn)
{
    bridge.Add("Pellomarix");
    EXPECT_FALSE(com.RequestIDN()) << "nothing is written while the link is closed";
    ASSERT_TRUE(com.Open());

    EXPECT_TRUE(com.RequestIDN());
    EXPECT_TRUE(com.CommandSetOutput(3));
    EXPECT_FALSE(com.CommandSetOutput(5));
    ConfFlags flags{};
    flags[ConfInput3Enabled] = flags[ConfInput4Inverted] = flags[ConfOutput1Enabled] = true;
    EXPECT_TRUE(com.CommandSetConf(flags));
    EXPECT_TRUE(com.CommandResetError());
    EXPECT_EQ(bridge.TakeWritten(0), "ID\rSO4\rSC524\rSE0000\r");

    const unsigned char data[] = {0xAA, 0xBB, 0xCC};
    EXPECT_TRUE(com.CommandSendFWPkt(0x20, data, 3));
    EXPECT_EQ(bridge.TakeWritten(0), "FW0020AABBCC" + std::string(26, '0') + "AF\r");
}

// What the status line follows: each write says which value of which save it
// carries; requests that only ask, and firmware packets, say nothing.
TEST_F(ComTest, EachWriteReportsWhatItSaves)
{
    bridge.Add("Stornavelquin");
    ASSERT_TRUE(com.Open());
    std::vector<std::string> reported;
    com.ObserveWrites([&reported](const WrittenRequest& request) {
        reported.push_back(std::to_string(static_cast<int>(request.kind)) + ":" +
                           std::to_string(request.index) + "/" + std::to_string(request.total) +
                           (request.value ? "=" + std::to_string(*request.value) : ""));
    });
    const auto kind = [](RequestKind k, int index = 0, int total = 1) {
        return std::to_string(static_cast<int>(k)) + ":" + std::to_string(index) + "/" +
               std::to_string(total);
    };
    wxDateTime when(5, wxDateTime::Mar, 2024, 14, 7, 9);
    const unsigned char data[] = {1};

    const std::vector<std::pair<std::function<bool()>, std::string>> writes = {
        {[&] { return com.CommandSetSequences(0, 16); }, kind(RequestKind::Sequence, 0, 9)},
        {[&] { return com.CommandSetSequences(8, 16); }, kind(RequestKind::Sequence, 8, 9)},
        {[&] { return com.CommandSetSequences(9, 16); }, ""},
        {[&] { return com.CommandSetDelay(30); }, kind(RequestKind::Delays, 0, 2)},
        {[&] { return com.CommandSetFogDelay(2); }, kind(RequestKind::Delays, 1, 2)},
        {[&] { return com.CommandSetFluidThreshold(40); }, kind(RequestKind::Threshold)},
        {[&] { return com.CommandSetConf(ConfFlags{}); }, kind(RequestKind::Configuration)},
        {[&] { return com.CommandSetMode(2); }, kind(RequestKind::Mode)},
        {[&] { return com.CommandSetOutput(3); }, kind(RequestKind::OutputTest)},
        {[&] { return com.CommandSetEnableTB(true); }, kind(RequestKind::TestButton)},
        {[&] { return com.CommandSetBatteryInterval(BatteryIntervalWeekly, 7, 1, 0); },
         kind(RequestKind::BatterySchedule)},
        {[&] { return com.CommandSetBatteryInterval(BatteryIntervalTestNow, 7, 1, 0); },
         kind(RequestKind::BatteryTest)},
        {[&] { return com.CommandSetDateTime(when); }, kind(RequestKind::Clock)},
        {[&] { return com.CommandSetHemSetpiont(-5); }, kind(RequestKind::HemSetpoint) + "=-5"},
        {[&] { return com.CommandSetSquawking(true); }, ""},
        {[&] { return com.RequestIDN(); }, ""},
        {[&] { return com.RequestSetPoint(); }, ""},
        {[&] { return com.RequestGetInput(); }, ""},
        {[&] { return com.RequestJournal(); }, ""},
        {[&] { return com.CommandResetError(); }, kind(RequestKind::ErrorReset)},
        {[&] { return com.CommandServiceFinished(); }, kind(RequestKind::ServiceFinished)},
        {[&] { return com.CommandClearTempJournal(); }, ""},
        {[&] { return com.CommandSendFWPkt(0, data, 1); }, ""},
    };
    for (const auto& [write, expected] : writes)
    {
        reported.clear();
        ASSERT_TRUE(write()) << expected;
        EXPECT_EQ(reported, expected.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{expected})
            << bridge.TakeWritten(0);
        bridge.TakeWritten(0);
    }

    com.Close();
    reported.clear();
    EXPECT_FALSE(com.CommandSetMode(1));
    EXPECT_TRUE(reported.empty()) << "a write that did not happen is not reported";
}

// While firmware is being replaced only its packets, the closing request and
// the identification (a device plugged in meanwhile must say what it is)
// go out; everything else is refused until the hold ends.
TEST_F(ComTest, AHeldLinkWritesOnlyTheFirmwareUpdateAndTheIdentification)
{
    bridge.Add("Pellomarix");
    ASSERT_TRUE(com.Open());
    com.HoldOtherWrites(true);
    EXPECT_TRUE(com.RequestIDN());
    EXPECT_EQ(bridge.TakeWritten(0), "ID\r");
    EXPECT_FALSE(com.CommandSetSquawking(true));
    EXPECT_FALSE(com.CommandSetMode(1));
    const unsigned char data[] = {0xAA};
    EXPECT_TRUE(com.CommandSendFWPkt(0x10, data, 1));
    EXPECT_TRUE(com.CommandReset());
    const std::string written = bridge.TakeWritten(0);
    EXPECT_EQ(written.substr(0, 6), "FW0010") << written;
    EXPECT_EQ(written.substr(written.size() - 3), "FR\r") << written;
    com.HoldOtherWrites(false);
    EXPECT_TRUE(com.RequestIDN());
    EXPECT_EQ(bridge.TakeWritten(0), "ID\r");
}

TEST_F(ComTest, ASuccessfulRequestDropsAHalfReceivedLine)
{
    bridge.Add("Pellomarix");
    ASSERT_TRUE(com.Open());
    bridge.Feed(0, "RI");
    Tick();
    bridge.At(0).writeResult = kBridgeIoError;
    EXPECT_FALSE(com.RequestIDN());
    bridge.Feed(0, "5\r\n");
    Tick();
    ASSERT_EQ(owner.lines.size(), 1u) << "a failed write keeps the buffer";

    bridge.At(0).writeResult = kBridgeOk;
    bridge.Feed(0, "RI");
    Tick();
    EXPECT_TRUE(com.RequestIDN());
    bridge.Feed(0, "7\r\n");
    Tick();
    ASSERT_EQ(owner.lines.size(), 2u);
    EXPECT_EQ(owner.lines[1].first, 0) << "the dropped line's rest is no input-state line";
}
} // namespace

namespace
{
TEST_F(ComTest, BytesWithoutALineEndAreNotKeptWithoutBound)
{
    bridge.Add("Pellomarix");
    ASSERT_TRUE(com.Open());
    const std::string noise(255, 'x');
    for (std::size_t sent = 0; sent <= ReceiveBuffer::kDefaultLimit + noise.size(); sent += noise.size())
    {
        bridge.Feed(0, noise);
        Tick();
    }
    bridge.Feed(0, "\r\nRI5\r\n");
    Tick();
    Tick();
    ASSERT_EQ(owner.lines.size(), 1u) << "nothing of the overlong line is handed on";
    EXPECT_EQ(owner.lines[0], std::make_pair(6072, wxString("5")));
}
} // namespace
