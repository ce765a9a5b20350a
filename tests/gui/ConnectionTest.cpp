// The window keeping in step with the device: pages, identification
// handshake per model, squawking with the page shown, reconnecting.
#include "tests/support/GuiFixture.h"
#include "tests/support/TechnicianActions.h"
#include "ui/controls/AccessibleName.h"
#include "ui/controls/InputCtrl.h"

#include <wx/app.h>

namespace
{
using ConnectionTest = GuiTest;

// No identification stands in the top line: it is empty, or (where Windows'
// rich edit draws the placeholder as its text) holds the placeholder.
bool ShowsNoIdentification(wxTextCtrl* line)
{
    return line->IsEmpty() || line->GetValue() == line->GetHint();
}

TEST_F(ConnectionTest, ServiceModeDecidesWhetherTheServicePageExists)
{
    for (bool serviceMode : {false, true})
    {
        CreateFrame(serviceMode);
        wxNotebook* notebook = View().m_notebook;
        ASSERT_EQ(notebook->GetPageCount(), serviceMode ? 3u : 2u);
        EXPECT_EQ(notebook->GetPageText(0), "Journal");
        EXPECT_EQ(notebook->GetPageText(1), "Settings");
        if (serviceMode)
        {
            EXPECT_EQ(notebook->GetPageText(2), "Service");
        }
        EXPECT_EQ(notebook->GetSelection(), PageSettings);
        EXPECT_NE(View().service.m_txtHemSetpoint, nullptr) << "service controls exist in every mode";
        // No smaller than the top row needs, no larger than a small laptop's screen.
        const wxSize smallest = frame->GetMinSize();
        EXPECT_GE(smallest.x, 300);
        EXPECT_GE(smallest.y, 300);
        EXPECT_LE(smallest.x, 1024);
        EXPECT_LE(smallest.y, 768);
        frame->Destroy();
        frame = nullptr;
        wxTheApp->ProcessIdle();
    }
}

// On Windows a second start brings this window forward and ends: given the
// service code, it asks for a Service page this window may not have. Without
// one the window says how to get it; with one it has nothing to say.
TEST_F(ConnectionTest, ServiceModeAskedByAnotherStartIsAnsweredByTheWindowBroughtForward)
{
    for (bool serviceMode : {false, true})
    {
        SCOPED_TRACE(serviceMode);
        CreateFrame(serviceMode);
        wxString advice;
        dialogs.messages.clear();
        dialogs.answerMessage = [&](wxMessageDialogBase& box) {
            advice = box.GetExtendedMessage();
            return wxID_OK;
        };
        frame->ServiceModeAskedByAnotherStart();
        if (serviceMode)
        {
            EXPECT_TRUE(dialogs.messages.empty());
        }
        else
        {
            EXPECT_EQ(dialogs.messages,
                      std::vector<wxString>{"Marrowby is already running, without service mode."});
            EXPECT_EQ(advice, "To use service mode, close Marrowby and start it again with the access code.");
        }
        EXPECT_EQ(View().m_notebook->GetPageCount(), serviceMode ? 3u : 2u) << "the pages stay as they are";
        TearDown();
    }
}

TEST_F(ConnectionTest, WithoutADeviceTheTickEmptiesTheTopLineAndDisablesThePages)
{
    CreateFrame();
    Tick();
    wxTextCtrl* line = View().m_txtDeviceId;
    EXPECT_TRUE(ShowsNoIdentification(line)) << line->GetValue();
    EXPECT_FALSE(View().m_pageSettings->IsEnabled());
    EXPECT_EQ(bridge.OpenHandles(), 0);
    // The empty line says why, to the eye and to assistive tools; the bar
    // above says what to do.
    EXPECT_EQ(line->GetHint(), "No device connected.");
    EXPECT_EQ(GetAccessibleDescription(line), line->GetHint());
    EXPECT_TRUE(View().m_connectionNotice->IsShown());
    for (const char* model : {"Pellomarix", "PellomarixXL", "Stornavelquin"})
        EXPECT_TRUE(View().m_connectionNotice->Notice().Contains(model)) << View().m_connectionNotice->Notice();
}

// What stands between the window and a device is said, and stays said on
// later ticks, until a device identifies.
TEST_F(ConnectionTest, TheNoticeBarSaysWhatStandsInTheWayUntilADeviceIdentifies)
{
    struct Case
    {
        const char* description;
        std::function<void(FakeBridge&)> arrange;
        const char* state;
        const char* advice;
    };
    const Case cases[] = {
        {"no driver", [](FakeBridge& b) { b.driverMissing = true; },
         "No driver for the USB bridge installed.", "driver package"},
        {"port held by another program",
         [](FakeBridge& b) { b.At(b.Add("PellomarixXL")).openResult = kBridgeDeviceBusy; },
         "The device's port is in use by another program.", "another program holds its port"},
        {"listed as open elsewhere, unnamed",
         [](FakeBridge& b) { b.At(b.Add("")).flags = kBridgeRecordOpenElsewhere; },
         "The device's port is in use by another program.", "perhaps a second Marrowby"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        for (int i = 0; i < bridge.Count(); ++i)
            bridge.Unplug(i);
        c.arrange(bridge);
        CreateFrame();
        for (int tick = 0; tick < 2; ++tick)
        {
            Tick();
            EXPECT_EQ(View().m_txtDeviceId->GetHint(), c.state);
            EXPECT_TRUE(View().m_connectionNotice->IsShown());
            EXPECT_TRUE(View().m_connectionNotice->Notice().Contains(c.advice)) << View().m_connectionNotice->Notice();
        }
        // The device comes: the bar goes, the top line waits for its identification.
        bridge.driverMissing = false;
        for (int i = 0; i < bridge.Count(); ++i)
            bridge.Unplug(i);
        const int device = bridge.Add("Pellomarix");
        Tick();
        EXPECT_TRUE(View().m_txtDeviceId->GetHint().Contains("waiting for it to identify"));
        EXPECT_TRUE(View().m_connectionNotice->Notice().empty());
        EXPECT_FALSE(View().m_connectionNotice->IsShown());
        Deliver("IDPellomarix v. 2.3", device);
        EXPECT_EQ(View().m_txtDeviceId->GetValue(), "Pellomarix v. 2.3");
        EXPECT_FALSE(View().m_connectionNotice->IsShown());
        TearDown();
    }
}

// A slow port is named with the way to speed it up, once the device is
// there; a quick one is not.
TEST_F(ConnectionTest, ASlowPortIsNamedOnceTheDeviceIdentified)
{
    for (int timer : {16, 2})
    {
        SCOPED_TRACE(timer);
        bridge.latencyTimerMs = timer;
        bridge.At(AddDevice("Pellomarix")).port = "COM7";
        CreateFrame();
        Deliver("IDPellomarix v. 2.3", bridge.Count() - 1);
        const wxString advice = View().m_connectionNotice->Notice();
        EXPECT_EQ(View().m_connectionNotice->IsShown(), timer == 16);
        if (timer == 16)
        {
            EXPECT_TRUE(advice.Contains("COM7") && advice.Contains("16 ms")) << advice;
        }
        TearDown();
        bridge.Unplug(bridge.Count() - 1);
    }
}

struct HandshakeCase
{
    const char* description;
    const char* identification;
    const char* afterIdentification; // what the window writes on the ID answer
    const char* afterInputs;         // ... and on the first RI line
};

class HandshakeTest : public GuiTest, public ::testing::WithParamInterface<HandshakeCase>
{
};

TEST_P(HandshakeTest, IdentificationHandshakePerModel)
{
    const HandshakeCase& c = GetParam();
    AddDevice(c.description);
    CreateFrame();
    EXPECT_EQ(Written(), "ID\r") << "the window asks an open device at once";
    Deliver(std::string("ID") + c.identification);
    EXPECT_EQ(View().m_txtDeviceId->GetValue(), c.identification);
    EXPECT_TRUE(View().m_pageSettings->IsEnabled());
    EXPECT_EQ(Written(), c.afterIdentification);
    Deliver("RI0");
    EXPECT_EQ(Written(), c.afterInputs);
}

INSTANTIATE_TEST_SUITE_P(
    Models, HandshakeTest,
    ::testing::Values(HandshakeCase{"Pellomarix", "Pellomarix v. 1.2", "SQ1\r", ""},
                      HandshakeCase{"PellomarixXL", "PellomarixXL v. 2.0", "SQ1\r", ""},
                      HandshakeCase{"Stornavelquin", "Stornavelquin v. 2.3", "RI\r", "SQ1\r"}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(ConnectionTest, IdentificationIsAskedForOnEveryTickUntilAnswered)
{
    AddDevice("Pellomarix");
    CreateFrame();
    EXPECT_EQ(Written(), "ID\r");
    Tick();
    Tick();
    EXPECT_EQ(Written(), "ID\rID\r");
    Deliver("IDPellomarix v. 1.2");
    Tick();
    EXPECT_EQ(Written(), "SQ1\r") << "an identified device is left to report";
}

TEST_F(ConnectionTest, SquawkingFollowsThePageShown)
{
    AddDevice("Pellomarix");
    CreateFrame(true);
    Deliver("IDPellomarix v. 1.2");
    Written();

    SelectPage(PageJournal);
    EXPECT_EQ(Written(), "SQ0\r");
    SelectPage(PageSettings);
    EXPECT_EQ(Written(), "SQ1\r") << "a vehicle model has no armed check to wait for";

    Deliver("RI0");
    SelectPage(PageJournal);
    SelectPage(PageSettings);
    EXPECT_EQ(Written(), "SQ0\rSQ1\r");

    SelectPage(PageService);
    EXPECT_EQ(Written(), "SQ0\r");
    Deliver("SQ0");
    EXPECT_EQ(Written(), "HS\r") << "opening the Service page reads the setpoint back";
    Deliver("HS1234");
    EXPECT_EQ(View().service.m_txtHemSetpoint->GetValue(), "1234");
    EXPECT_TRUE(dialogs.messages.empty()) << "the read-back is not announced";
}

TEST_F(ConnectionTest, UnpluggingEmptiesTheTopLineAndPluggingInReconnects)
{
    AddDevice("Stornavelquin");
    CreateFrame();
    Deliver("IDStornavelquin v. 2.3");
    Deliver("RI1");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    Written();

    bridge.Unplug(0);
    ProcessReceived();
    Tick();
    EXPECT_TRUE(ShowsNoIdentification(View().m_txtDeviceId)) << View().m_txtDeviceId->GetValue();
    EXPECT_FALSE(View().m_pageSettings->IsEnabled());
    EXPECT_EQ(bridge.At(0).closes, 1) << "the lost handle is released before reopening";
    Tick();
    EXPECT_TRUE(View().m_txtDeviceId->GetHint().Contains("lost")) << "still, on later ticks";
    EXPECT_EQ(GetAccessibleDescription(View().m_txtDeviceId), View().m_txtDeviceId->GetHint());
    EXPECT_TRUE(View().m_connectionNotice->Notice().Contains("USB cable"));

    bridge.Plug(0);
    Tick();
    EXPECT_EQ(Written(), "ID\r");
    EXPECT_EQ(bridge.OpenHandles(), 1);
    EXPECT_TRUE(View().m_txtDeviceId->GetHint().Contains("waiting for it to identify"));
    Deliver("IDStornavelquin v. 2.3");
    Deliver("RI1");
    EXPECT_EQ(dialogs.messages.size(), 2u) << "the armed warning is checked again";
    EXPECT_TRUE(View().m_pageSettings->IsEnabled());
}

TEST_F(ConnectionTest, ClosingTheWindowSwitchesSquawkingOff)
{
    AddDevice("Pellomarix");
    CreateFrame();
    Deliver("IDPellomarix v. 1.2");
    Written();
    frame->Destroy();
    frame = nullptr;
    wxTheApp->ProcessIdle();
    EXPECT_EQ(Written(), "SQ0\r");
    EXPECT_EQ(bridge.OpenHandles(), 0);
}

TEST_F(ConnectionTest, ArmedWarningOncePerConnectionAndOnlyForTheBuildingModel)
{
    AddDevice("Stornavelquin");
    CreateFrame();
    Deliver("IDStornavelquin v. 2.3");
    EXPECT_EQ(Written(), "ID\rRI\r");
    Deliver("RI1");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Warning! The Stornavelquin is armed!");
    EXPECT_EQ(Written(), "SQ1\r");
    EXPECT_TRUE(View().settings.m_inputCtrl1->GetInputValue());
    Deliver("RI1");
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(Written(), "");
}

// The reports wait for the armed check: an answer lost or damaged on the line
// is asked for again each tick, until one that reads switches them on.
TEST_F(ConnectionTest, AnArmedCheckAnswerLostOrDamagedIsAskedForAgain)
{
    AddDevice("Stornavelquin");
    CreateFrame();
    Deliver("IDStornavelquin v. 2.3");
    EXPECT_EQ(Written(), "ID\rRI\r");
    Tick(); // the answer never came
    EXPECT_EQ(Written(), "RI\r");
    Deliver("RIq"); // damaged: no number
    EXPECT_EQ(Written(), "") << "no reports on a check that was not read";
    Tick();
    EXPECT_EQ(Written(), "RI\r");
    Deliver("RI0");
    EXPECT_EQ(Written(), "SQ1\r");
    EXPECT_TRUE(dialogs.messages.empty());
    Tick();
    EXPECT_EQ(Written(), "") << "answered: nothing more to ask";
}

TEST_F(ConnectionTest, InputLinesHandledWhileTheWarningIsOpenRaiseNoSecondOne)
{
    AddDevice("Stornavelquin");
    CreateFrame();
    Deliver("IDStornavelquin v. 2.3");
    dialogs.whileShown = [this] {
        dialogs.whileShown = nullptr;
        Deliver("RI1");
    };
    Deliver("RI1");
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(ConnectionTest, AnArmedVehicleRaisesNoWarning)
{
    AddDevice("Pellomarix");
    CreateFrame();
    Deliver("IDPellomarix v. 1.2");
    Written();
    Deliver("RI1");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Written(), "");
}
} // namespace

namespace
{
// A vehicle model identified while another page is shown reports as soon as
// the Settings page is: it has no armed check to wait for.
TEST_F(ConnectionTest, AVehicleIdentifiedOnAnotherPageReportsOnTheSettingsPage)
{
    AddDevice("PellomarixXL");
    CreateFrame();
    SelectPage(PageJournal);
    Deliver("IDPellomarixXL v. 2.0");
    Written();
    SelectPage(PageSettings);
    EXPECT_EQ(Written(), "SQ1\r");
}

// Typing meant for a device that went away ends with the link: the next
// device's values are shown, and Enter sends nothing typed for the first.
TEST_F(ConnectionTest, TypingEndsWithTheLink)
{
    ConnectAs("Pellomarix");
    auto v = View();
    Deliver("RZ10");
    Type(v.settings.m_txtDelayArmedTrigger, "55");
    ASSERT_TRUE(v.settings.m_delayEdited);

    bridge.Unplug(0);
    ProcessReceived();
    Tick();
    EXPECT_FALSE(v.settings.m_delayEdited);
    EXPECT_FALSE(v.settings.m_btnDelaySave->IsEnabled());
    EXPECT_EQ(v.settings.m_txtDelayArmedTrigger->GetValue(), "10");

    bridge.Plug(0);
    Tick();
    Deliver("IDPellomarix v. 2.3");
    Deliver("RZ20");
    EXPECT_EQ(v.settings.m_txtDelayArmedTrigger->GetValue(), "20") << "the new device's delay";
    Written();
    PressEnter(v.settings.m_txtDelayArmedTrigger);
    EXPECT_EQ(Written(), "SZ20\r");
}

// The building model's armed check is asked again each tick, but not while
// the device is busy answering something else: each write drops a
// half-received line.
TEST_F(ConnectionTest, TheArmedCheckWaitsWhileTheDeviceAnswersSomethingElse)
{
    AddDevice("Stornavelquin");
    CreateFrame();
    Deliver("IDStornavelquin v. 2.3");
    SelectPage(PageJournal);
    Written();
    Click(static_cast<wxButton*>(frame->FindWindow(ID_JOURNAL_RELOAD)));
    EXPECT_EQ(Written(), "RJ\r");
    Tick();
    EXPECT_EQ(Written(), "") << "the journal is on its way";
    Deliver("RJ");
    Tick();
    EXPECT_EQ(Written(), "RI\r");

    View().m_com->HoldOtherWrites(true); // as a firmware update does
    Tick();
    EXPECT_EQ(Written(), "");
    View().m_com->HoldOtherWrites(false);
}

// While the firmware is being replaced, every other piece of work waits or
// is refused with a word; the Service page stays usable for the update.
TEST_F(ConnectionTest, OtherWorkWaitsWhileTheFirmwareIsUpdated)
{
    ConnectAs("Pellomarix", true);
    auto v = View();
    View().m_com->HoldOtherWrites(true); // as a firmware update does
    Tick();
    EXPECT_FALSE(v.m_pageSettings->IsEnabled());
    EXPECT_FALSE(frame->FindWindow(ID_JOURNAL_RELOAD)->IsEnabled());
    EXPECT_FALSE(v.service.m_grpHem->IsEnabled());
    EXPECT_TRUE(v.m_pageService->IsEnabled());
    Click(static_cast<wxButton*>(frame->FindWindow(ID_LOAD_SETTINGS)));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].StartsWith("The device's firmware is being updated."));
    EXPECT_EQ(Written(), "");

    View().m_com->HoldOtherWrites(false);
    Tick();
    EXPECT_TRUE(v.m_pageSettings->IsEnabled());
    EXPECT_TRUE(v.service.m_grpHem->IsEnabled());
}
} // namespace
