// Save settings... and Load settings... in the window, on a fake device: what
// goes into the file, what a bad file gets, and what a load sends.
#include "settings/SettingsFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TechnicianActions.h"
#include "ui/settings/SettingsComparisonDialog.h"

#include <algorithm>
#include <array>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/statusbr.h>

namespace
{
// A building model reporting every setting once.
const char* const kReports[] = {"RC385087", "RM0", "RZ30", "RY2", "R01E", "R13C", "R20F",
                                "R33C",     "R40F", "R50",  "R60", "R70", "R80", "RG20",
                                "RT0",      "RB000035E8000000FA12070100"};

// Before each test a Stornavelquin is connected and delivers every line of kReports, so a save
// finds all 19 settings known and need not wait: fifteen lines carry one setting each, the RB line
// four. A test that wants a wait takes a value away again.
class SettingsFileWindowTest : public GuiTest
{
protected:
    void SetUp() override
    {
        // The call also creates the file, empty, so a length of zero later means that nothing was
        // saved into it.
        m_path = wxFileName::CreateTempFileName("marrowby-settings");
        ConnectAs("Stornavelquin");
        ReportAll();
    }
    void TearDown() override
    {
        wxRemoveFile(m_path);
        GuiTest::TearDown();
    }
    void ReportAll()
    {
        for (const char* line : kReports)
            Deliver(line);
    }
    // Returns what m_path holds after the click. That is the new file only when every setting is
    // reported; otherwise the window waits and writes nothing yet, so tests of the wait click the
    // button themselves.
    wxString SaveFile()
    {
        dialogs.fileToChoose = m_path;
        Click(static_cast<wxButton*>(frame->FindWindow(ID_SAVE_SETTINGS)));
        wxString text;
        wxFFile(m_path).ReadAll(&text);
        return text;
    }
    // The temporary closes at the end of the statement, which flushes the text before a load opens
    // the file.
    void WriteFile(const wxString& text) { wxFFile(m_path, "w").Write(text); }
    // The click starts the load and ProcessReceived() takes in what the fake device answered; with
    // AnswerEveryWrite() installed, the tests find the load's requests written when this returns.
    void Load()
    {
        dialogs.fileToChoose = m_path;
        Click(static_cast<wxButton*>(frame->FindWindow(ID_LOAD_SETTINGS)));
        ProcessReceived();
    }
    wxString m_path;
};

TEST_F(SettingsFileWindowTest, SavesWhatTheDeviceReportedNotWhatIsTyped)
{
    auto v = View();
    v.settings.m_txtThreshold->SetValue("99"); // typed, not saved
    const wxString text = SaveFile();
    EXPECT_TRUE(text.StartsWith("marrowby-settings 1\n"));
    EXPECT_NE(text.Find("\nfluid-threshold = 20\n"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("\nbattery-test-hour = 7\n"), wxNOT_FOUND) << text;
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.messages.back().StartsWith("Typing not saved to the device (threshold)"))
        << dialogs.messages.back();
    EXPECT_TRUE(ReadSettingsFile(text, Com::DeviceStornavelquin).settings);
    EXPECT_EQ(Written(), "") << "saving a file asks the device nothing";
}

// Erased memory reads FFFF: the field shows it and the file holds it, as one
// decoding of the line gives both.
TEST_F(SettingsFileWindowTest, ASequenceValueOfErasedMemoryIsShownAndSaved)
{
    // A sequence value follows its index digit in hex: index 0, then FFFF, which is 65535.
    Deliver("R0FFFF");
    EXPECT_EQ(View().settings.m_txtSeqFog1->GetValue(), "65535");
    const wxString text = SaveFile();
    EXPECT_NE(text.Find("\nsequence-fog-1 = 65535\n"), wxNOT_FOUND) << text;
}

// A delay beyond the editors' range and a battery list without a choice, as
// the device reports them: not shown, but saved as reported.
TEST_F(SettingsFileWindowTest, WhatTheDeviceReportsIsSavedWhereTheFieldsDoNotShowIt)
{
    // RY is decimal; the field keeps the 2 of the fixture's RY2.
    Deliver("RY65535");
    // After FA1 come the interval as one hex digit, then hour, weekday and day with two each: 2,
    // ff, ff, 00. Hour and weekday are therefore 255.
    Deliver("RB000035E8000000FA12ffff00");
    EXPECT_EQ(View().settings.m_txtDelayTriggerFog->GetValue(), "2");
    const wxString text = SaveFile();
    EXPECT_NE(text.Find("\ndelay-trigger-to-fog = 65535\n"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("\nbattery-test-hour = 255\n"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("\nbattery-test-weekday = 255\n"), wxNOT_FOUND) << text;
}

// The threshold stays edited after its save, but what was saved was sent:
// only typing since is not in the file.
TEST_F(SettingsFileWindowTest, OnlyTypingNotSentIsNamed)
{
    auto v = View();
    Type(v.settings.m_txtThreshold, "25");
    PressEnter(v.settings.m_txtThreshold);
    SaveFile();
    EXPECT_EQ(dialogs.messages.size(), 1u) << "the file dialog, and no word about typing";

    dialogs.messages.clear();
    Type(v.settings.m_txtThreshold, "26");
    SaveFile();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages.back().StartsWith("Typing not saved to the device (threshold)"));
}

// A setting not reported yet is waited for, as long as a reporting device
// takes to repeat every setting; then the file is saved, or nothing is.
TEST_F(SettingsFileWindowTest, ADeviceThatHasNotReportedEverythingIsWaitedFor)
{
    // Makes one value unknown again, which leaves the set incomplete although the fixture reported
    // it.
    View().m_deviceSettings.values[SettingFluidThreshold].reset();
    dialogs.fileToChoose = m_path;
    Click(static_cast<wxButton*>(frame->FindWindow(ID_SAVE_SETTINGS)));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              "Waiting for the device to report all its settings...");
    // Eleven seconds on is past the limit of the wait, so the save gives up with a message and the
    // file dialog does not open.
    frmOptionsTestAccess::StatusTickAfter(*frame, std::chrono::seconds(11));
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.messages.back().StartsWith("The device has not reported all its settings"));
    EXPECT_FALSE(wxFFile(m_path).Length() > 0) << "nothing was saved";

    dialogs.messages.clear();
    Click(static_cast<wxButton*>(frame->FindWindow(ID_SAVE_SETTINGS)));
    // The one missing report completes the set, and the waiting save goes on by itself to the
    // m_path still held in dialogs.fileToChoose.
    Deliver("RG20");
    ASSERT_FALSE(dialogs.messages.empty()) << "the file dialog, once every setting is reported";
    wxString text;
    wxFFile(m_path).ReadAll(&text);
    EXPECT_NE(text.Find("\nfluid-threshold = 20\n"), wxNOT_FOUND) << text;
}

// One edit that spoils a freshly saved file. The text in from has to occur in what SaveFile()
// returns, or nothing is replaced and the file loads as a good one.
struct BadFile
{
    const char* name;
    const char* from;
    const char* to;
    const char* shown; // the start of the message's second paragraph
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* out)
{
    *out << c.name;
}

class BadFileInTheWindow : public SettingsFileWindowTest, public ::testing::WithParamInterface<BadFile>
{
};

TEST_P(BadFileInTheWindow, IsRefusedNamingTheLineAndNothingIsSent)
{
    wxString text = SaveFile();
    dialogs.messages.clear();
    text.Replace(GetParam().from, GetParam().to);
    WriteFile(text);
    // Takes the requests recorded so far, so the last check sees just those of the load.
    Written();
    Load();
    ASSERT_EQ(dialogs.messages.size(), 2u) << "the file dialog, then the message";
    EXPECT_TRUE(dialogs.messages[1].Contains(GetParam().shown)) << dialogs.messages[1];
    EXPECT_TRUE(dialogs.messages[1].Contains("nothing was sent"));
    EXPECT_EQ(Written(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFileInTheWindow,
    ::testing::Values(
        BadFile{"another model", "model = Stornavelquin", "model = PellomarixXL",
                "Line 3: the file is for a PellomarixXL, but the device is a Stornavelquin."},
        BadFile{"a damaged line", "fluid-threshold = 20", "fluid-threshold: 20", "Line 33: cannot be read"},
        BadFile{"a missing setting", "test-button = 0\n", "", "The file has no line for \"test-button\"."},
        BadFile{"a value out of range", "operating-mode = 0", "operating-mode = 4",
                "Line 9: the value 4 of \"operating-mode\" is outside 0 to 3."}),
    CaseName());

// The device as the fake plays it: every setting request answered with its key.
void AnswerEveryWrite(FakeBridge& bridge)
{
    // The reply is the first two characters of the write: SG25 is answered with SG, S3003d with
    // S3. One write gets one reply, and SQ, which changes no setting, gets none.
    bridge.onWrite = [&bridge](int index, const std::string& bytes) {
        if (bytes.size() >= 3 && bytes[0] == 'S' && bytes.rfind("SQ", 0) != 0)
            bridge.Feed(index, bytes.substr(0, 2) + "\r\n");
    };
}

TEST_F(SettingsFileWindowTest, LoadingSendsOnlyWhatDiffersThroughTheEditorsThenChecksTheReports)
{
    wxString text = SaveFile();
    text.Replace("sequence-pause-2 = 60", "sequence-pause-2 = 61");
    text.Replace("fluid-threshold = 20", "fluid-threshold = 25");
    WriteFile(text);
    Written();
    AnswerEveryWrite(bridge);
    dialogs.messages.clear();
    Load();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].StartsWith("Load settings from ")) << "the comparison first";

    // One changed pause sends nine requests, S0 to S8, each value in four hex digits: 30 is 001e,
    // and the new 61 is 003d at index 3. The threshold goes out in decimal.
    const std::string written = Written();
    // The sequence goes out whole, as its editor saves it, then the threshold.
    EXPECT_EQ(written, "S0001e\rS1003c\rS2000f\rS3003d\rS4000f\rS50000\rS60000\rS70000\rS80000\rSG25\r");
    EXPECT_TRUE(View().m_settingsLoad.Running()) << "waiting for the device's reports";

    // The two changed settings are reported with their new values, 61 as R33D and 25 as RG25.
    // std::string makes this a comparison of text; two const char pointers would compare
    // addresses.
    for (const char* line : kReports)
        Deliver(line == std::string("R33C") ? "R33D" : line == std::string("RG20") ? "RG25" : line);
    EXPECT_TRUE(View().m_settingsLoad.Succeeded());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              "Settings loaded: the device reports all 19 settings as in the file");
}

// The comparison in the page's words: the word's options that differ, the
// lists' entries, and no number a technician would have to decode.
TEST_F(SettingsFileWindowTest, TheComparisonShowsSettingsAsThePageDoes)
{
    wxString text = SaveFile();
    // The two words differ by 131072, a single bit, so one option changes from off to on. The
    // count is asserted because an edit that found nothing would leave the setting as the device
    // has it.
    ASSERT_EQ(text.Replace("configuration-word = 385087", "configuration-word = 516159"), 1u);
    ASSERT_EQ(text.Replace("battery-test-weekday = 1", "battery-test-weekday = 0"), 1u);
    WriteFile(text);
    std::vector<std::array<wxString, 3>> rows;
    // The cast passes over dialogs of other types. The rows are copied out because the checks run
    // after Load() has returned.
    dialogs.inspect = [&rows](wxDialog& dialog) {
        if (auto* comparison = dynamic_cast<SettingsComparisonDialog*>(&dialog))
            for (long item = 0; item < comparison->List()->GetItemCount(); ++item)
                rows.push_back({comparison->List()->GetItemText(item, 0),
                                comparison->List()->GetItemText(item, 1),
                                comparison->List()->GetItemText(item, 2)});
    };
    Load();
    // The first and fifth rows are what the edits changed; the others show that equal settings are
    // listed too. Each row is looked up anywhere in the list, so order and further rows do not
    // matter.
    const std::array<wxString, 3> expected[] = {
        {"fog generation can be terminated by disarming", "off", "on"},
        {"Operating mode", "normal mode: three triggers ored", "normal mode: three triggers ored"},
        {"Pause 1", "60 sec.", "60 sec."},
        {"battery test schedule", "weekly", "weekly"},
        {"weekday of the battery test", "Monday", "Sunday"},
        {"day of the battery test", "1st", "1st"},
    };
    for (const auto& row : expected)
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row[0];
    for (const auto& row : rows)
        EXPECT_FALSE(row[1] == "385087" || row[2] == "516159") << "the word as a number";
}

TEST_F(SettingsFileWindowTest, ADeviceThatKeepsItsOldValueIsReported)
{
    wxString text = SaveFile();
    text.Replace("test-button = 0", "test-button = 1");
    WriteFile(text);
    AnswerEveryWrite(bridge);
    dialogs.messages.clear();
    Load();
    EXPECT_EQ(Written(), "ST1\r");
    ReportAll(); // still RT0
    // The device acknowledged ST1 but still reports RT0, so the load cannot finish on the reports
    // and ends by running out of time.
    frmOptionsTestAccess::StatusTickAfter(*frame, std::chrono::seconds(11));
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[2], "Not reported as in the file:\n  Test button\n\n"
                                   "Load the file again to send what still differs.");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              "Settings not loaded completely: the device reports 18 of 19 settings as in the file");
}

// The cable pulled while a settings file waits for the device or goes to it,
// and a device of another model plugged in: what was meant for the first one
// ends there and is said, and nothing of it reaches the second.
enum class PulledWhile
{
    WaitingToSave,
    WaitingToLoad,
    TheComparisonIsShown,
    // The threshold is sent, and the reports that would confirm it are still to come.
    Loading
};

struct PulledCable
{
    const char* name;
    PulledWhile when;
    const char* said; // on the status line and in the box
};

void PrintTo(const PulledCable& c, std::ostream* out)
{
    *out << c.name;
}

class CablePulledDuringASettingsFile : public SettingsFileWindowTest,
                                       public ::testing::WithParamInterface<PulledCable>
{
protected:
    // The window gets a tick to notice the loss before the next device exists, then another to
    // find that one. The first device is index 0; the new index is kept in m_next to address its
    // reports and requests.
    void PullCableAndPlugInAPellomarix()
    {
        bridge.Unplug(0);
        ProcessReceived();
        Tick();
        m_next = AddDevice("Pellomarix");
        Tick();
        Deliver("IDPellomarix v. 2.3", m_next);
    }
    // Gives a save or load that outlived the cable something to go on with; without these reports,
    // sending nothing could just mean that it was still waiting.
    void PellomarixReportsEverything()
    {
        for (const char* line : {"RC8", "RZ30", "RY2", "R01E", "R13C", "R20F", "R33C", "R40F", "R50",
                                 "R60", "R70", "R80", "RT0"})
            Deliver(line, m_next);
    }
    // What went to the second device to change a setting (switching its
    // reports on and off changes none).
    std::string SettingsWritten()
    {
        std::string settings;
        // The '\0' turns off wxSplit's escape character, a backslash by default. The empty piece
        // after the last carriage return is dropped by the test for S.
        for (const wxString& request : wxSplit(Written(m_next), '\r', '\0'))
            if (request.StartsWith("S") && !request.StartsWith("SQ"))
                settings += request + "\r";
        return settings;
    }
    int m_next = -1;
};

TEST_P(CablePulledDuringASettingsFile, EndsItSaysSoAndSendsTheNextDeviceNothing)
{
    const PulledCable& c = GetParam();
    // Unlike m_path, this file does not exist beforehand, so its mere existence would show a save.
    const wxString second = m_path + "-second";
    wxString text = SaveFile();
    text.Replace("fluid-threshold = 20", "fluid-threshold = 25");
    WriteFile(text);
    AnswerEveryWrite(bridge);
    dialogs.messages.clear();
    // This has to come after SaveFile(), which needs the complete set.
    if (c.when == PulledWhile::WaitingToSave || c.when == PulledWhile::WaitingToLoad)
        View().m_deviceSettings.values[SettingFluidThreshold].reset();
    // The comparison holds up Load() while it is shown, so here the cable is pulled from a hook;
    // the other cases pull it once the click has returned.
    if (c.when == PulledWhile::TheComparisonIsShown)
        dialogs.whileShown = [this] {
            dialogs.whileShown = nullptr;
            PullCableAndPlugInAPellomarix();
        };

    if (c.when == PulledWhile::WaitingToSave)
    {
        dialogs.fileToChoose = second;
        Click(static_cast<wxButton*>(frame->FindWindow(ID_SAVE_SETTINGS)));
    }
    else
        Load();
    // Both sides are booleans: the waiting text has to be there in the two waiting cases and
    // absent in the others, so a case that did not reach its stage stops here.
    ASSERT_EQ(frame->GetStatusBar()->GetStatusText(0) == "Waiting for the device to report all its settings...",
              c.when == PulledWhile::WaitingToSave || c.when == PulledWhile::WaitingToLoad);
    if (c.when == PulledWhile::Loading)
    {
        ASSERT_EQ(Written(), "SG25\r");
        ASSERT_TRUE(View().m_settingsLoad.Running());
    }
    // In the comparison case the hook has already done this; a second call would unplug again and
    // add another device.
    if (c.when != PulledWhile::TheComparisonIsShown)
        PullCableAndPlugInAPellomarix();
    PellomarixReportsEverything();
    // Goes past the limit of the wait as well: the text about the lost connection has to remain
    // and not give way to a timeout message.
    frmOptionsTestAccess::StatusTickAfter(*frame, std::chrono::seconds(11));
    ProcessReceived();

    EXPECT_EQ(SettingsWritten(), "");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0).ToStdString(), c.said);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().ToStdString(), c.said) << "a box, as at the end of a transfer";
    EXPECT_FALSE(View().m_settingsLoad.Running());
    EXPECT_FALSE(wxFileExists(second)) << "nothing of the second device saved";
    wxRemoveFile(second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CablePulledDuringASettingsFile,
    ::testing::Values(
        PulledCable{"waiting for the reports to save", PulledWhile::WaitingToSave,
                    "The connection to the device was lost before its settings could be saved, so "
                    "nothing was saved. Connect it again, then save again."},
        PulledCable{"waiting for the reports to load", PulledWhile::WaitingToLoad,
                    "The connection to the device was lost before the file was loaded, so nothing "
                    "was sent. Connect it again, then load the file again."},
        PulledCable{"while the comparison is shown", PulledWhile::TheComparisonIsShown,
                    "The connection to the device was lost before the file was loaded, so nothing "
                    "was sent. Connect it again, then load the file again."},
        PulledCable{"while loading", PulledWhile::Loading,
                    "The connection to the device was lost during the load: the device may have "
                    "taken only part of the file. Connect it again, then load the file again."}),
    CaseName());
} // namespace
