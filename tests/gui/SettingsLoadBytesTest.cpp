// One settings file gives the same requests, byte for byte, from the window's
// "Load settings..." and from the command line's --load-settings: both go
// through the one save path. Played on a fake device that identifies itself,
// reports its settings, acknowledges every setting written and then reports
// the file's.
#include "app/SettingsSession.h"
#include "link/ModelNames.h"
#include "settings/SettingSaves.h"
#include "settings/SettingsFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TechnicianActions.h"

#include <sstream>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/stopwatch.h>

namespace
{
// Takes the settings that vary between the cases and fills in the rest. The mode, like the battery
// settings, is stored for the building model alone; for the other models the argument is ignored.
DeviceSettings Settings(DeviceType model, long long word, long long mode, long long delayFog,
                        long long pause2, long long threshold, long long testButton)
{
    DeviceSettings settings;
    settings.model = model;
    settings.firmware = "2.3";
    const long long sequence[] = {30, 60, 15, pause2, 15, 0, 0, 0, 0};
    // Relies on the nine sequence settings standing one after the other from SettingSequence1;
    // pause2 lands at index 3.
    for (int index = 0; index < 9; ++index)
        settings.values[SettingSequence1 + index] = sequence[index];
    settings.values[SettingConfigurationWord] = word;
    settings.values[SettingDelayArmedTrigger] = 30;
    settings.values[SettingDelayTriggerFog] = delayFog;
    settings.values[SettingFluidThreshold] = threshold;
    settings.values[SettingTestButton] = testButton;
    if (model == DeviceTypes::DeviceStornavelquin)
    {
        settings.values[SettingOperatingMode] = mode;
        settings.values[SettingBatteryInterval] = 2;
        settings.values[SettingBatteryHour] = 7;
        settings.values[SettingBatteryWeekday] = 1;
        settings.values[SettingBatteryDay] = 0;
    }
    return settings;
}

// The report lines of a device that keeps these settings, its inputs quiet.
std::string ReportsOf(const DeviceSettings& settings)
{
    // Reads a value without asking whether there is one, so the settings must be complete for
    // their model. RM and RB, unset for the other models, are written for the building model only.
    const auto value = [&settings](int setting) { return *settings.values[setting]; };
    std::ostringstream lines;
    lines << "RI0\r\nRC" << value(SettingConfigurationWord) << "\r\n";
    if (settings.model == DeviceTypes::DeviceStornavelquin)
        lines << "RM" << value(SettingOperatingMode) << "\r\n";
    lines << "RZ" << value(SettingDelayArmedTrigger) << "\r\nRY" << value(SettingDelayTriggerFog) << "\r\n";
    // The sequence is reported in hex, 60 at index 3 as R33c, and std::dec has to come back before
    // the decimal threshold.
    for (int index = 0; index < 9; ++index)
        lines << "R" << index << std::hex << value(SettingSequence1 + index) << std::dec << "\r\n";
    lines << "RG" << value(SettingFluidThreshold) << "\r\nRT" << value(SettingTestButton) << "\r\n";
    // The interval takes one hex digit, and hour, weekday and day two each, so 2, 7, 1 and 0 end
    // the line in 2070100.
    if (settings.model == DeviceTypes::DeviceStornavelquin)
        lines << "RB000035E8000000FA1" << std::hex << value(SettingBatteryInterval)
              << wxString::Format("%02llx%02llx%02llx", value(SettingBatteryHour),
                                  value(SettingBatteryWeekday), value(SettingBatteryDay))
                     .ToStdString()
              << std::dec << "\r\n";
    return lines.str();
}

// The device: answers on the fake bridge as it is written to, and keeps the
// setting requests it was sent.
struct PlayedDevice
{
    std::string model;
    std::string before; // its reports until a setting is written
    std::string after;  // its reports once one is: the file's
    std::string settingRequests;
    bool settingWritten = false;
    bool reportsSwitchedOff = false;

    // The handler keeps a pointer to this object, so the object must stay in place for as long as
    // the bridge is written to. One write may hold several requests, and each is answered
    // separately.
    void AnswerOn(FakeBridge& bridge)
    {
        bridge.onWrite = [this, &bridge](int index, const std::string& bytes) {
            std::istringstream requests(bytes);
            std::string request;
            while (std::getline(requests, request, '\r'))
                bridge.Feed(index, Answer(request));
        };
    }

    std::string Answer(const std::string& request)
    {
        if (request == "ID")
            return "ID" + model + " v. 2.3\r\n";
        if (request == "RI")
            return "RI0\r\n";
        // The two SQ requests have to be matched before the general rule for S below, which would
        // record them as settings and switch the reports over to the file's.
        if (request == "SQ1")
            return "SQ\r\n" + (settingWritten ? after : before);
        if (request == "SQ0")
        {
            reportsSwitchedOff = true;
            return "SQ\r\n";
        }
        if (request.size() > 2 && request[0] == 'S')
        {
            settingRequests += request + "\r";
            settingWritten = true;
            // From the first setting request on, the reports show the whole file, even settings
            // still to be sent. SG25, for one, is answered with SG and then all those reports.
            return request.substr(0, 2) + "\r\n" + after;
        }
        return "";
    }
};

struct LoadCase
{
    const char* name;
    DeviceSettings device;
    DeviceSettings file;
    const char* configurationRequest; // the word as it goes out, among the requests
};

void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsLoadBytes : public GuiTest, public ::testing::WithParamInterface<LoadCase>
{
protected:
    void SetUp() override
    {
        m_folder = MakeScratchFolder("load-bytes");
        m_path = m_folder + "/settings.txt";
        wxFFile(m_path, "w").Write(SettingsFileText(GetParam().file, wxDateTime::Now()));
    }
    void TearDown() override
    {
        GuiTest::TearDown();
        RemoveScratchFolder(m_folder);
    }

    // Made anew for each run, so the second load meets the old settings again and not those the
    // first one wrote.
    PlayedDevice Device() const
    {
        PlayedDevice device;
        device.model = ModelName(GetParam().device.model).ToStdString();
        device.before = ReportsOf(GetParam().device);
        // It keeps the word as it was sent, with the inputs its mode needs.
        device.after = ReportsOf(AsSaved(GetParam().file));
        return device;
    }

    std::string LoadInTheWindow()
    {
        PlayedDevice device = Device();
        // Installed before connecting, so that requests sent while connecting are answered too.
        device.AnswerOn(bridge);
        ConnectAs(device.model.c_str());
        dialogs.fileToChoose = m_path;
        Click(static_cast<wxButton*>(frame->FindWindow(ID_LOAD_SETTINGS)));
        ProcessReceived();
        EXPECT_TRUE(View().m_settingsLoad.Succeeded());
        // Destroy() leaves the deletion of a top-level window to idle time, so the pending events
        // and an idle pass are run here by hand. The window is then gone before the local device
        // it talks to, and before the command line's session uses the same bridge.
        frame->Destroy();
        frame = nullptr;
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        return device.settingRequests;
    }

    std::string LoadOnTheCommandLine()
    {
        PlayedDevice device = Device();
        device.AnswerOn(bridge);
        SettingsSession session(SettingsSession::Job::Load, m_path, "marrowby");
        EXPECT_TRUE(session.Begin());
        // The session ends by switching the device's reports off.
        for (wxStopWatch clock; !device.reportsSwitchedOff && clock.Time() < 20000;)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(2);
        }
        EXPECT_TRUE(device.reportsSwitchedOff) << "the command line did not finish";
        EXPECT_EQ(session.ExitCode(), SettingsSession::ExitDone);
        return device.settingRequests;
    }

    wxString m_folder;
    wxString m_path;
};

TEST_P(SettingsLoadBytes, TheWindowAndTheCommandLineSendTheSameRequests)
{
    const std::string window = LoadInTheWindow();
    const std::string commandLine = LoadOnTheCommandLine();
    EXPECT_EQ(window, commandLine);
    // Equal requests could be equally wrong, so the word is also checked against the case's own
    // text. The carriage return keeps SC31 from matching a longer number such as SC310.
    EXPECT_NE(window.find(std::string(GetParam().configurationRequest) + "\r"), std::string::npos)
        << window;
}

constexpr DeviceType kBuilding = DeviceTypes::DeviceStornavelquin;

// Inputs 1 to 6 of the building model are bits 0 to 5 of its word.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoadBytes,
    ::testing::Values(
        LoadCase{"Pellomarix", Settings(DeviceTypes::DevicePellomarix, 2044, 0, 2, 60, 20, 0),
                 Settings(DeviceTypes::DevicePellomarix, 2046, 0, 3, 61, 25, 1), "SC2046"},
        LoadCase{"PellomarixXL", Settings(DeviceTypes::DevicePellomarixXL, 4, 0, 2, 60, 20, 0),
                 Settings(DeviceTypes::DevicePellomarixXL, 24636, 0, 2, 61, 20, 1), "SC24636"},
        LoadCase{"Stornavelquin in area mode, its file with input 5 off",
                 Settings(kBuilding, 0x3F, 0, 2, 60, 20, 0), Settings(kBuilding, 0x0F, 1, 2, 60, 21, 0),
                 "SC31"},
        LoadCase{"Stornavelquin in normal mode, its file with inputs 3 to 5 off",
                 Settings(kBuilding, 0x3F, 0, 2, 60, 20, 0), Settings(kBuilding, 0x23, 0, 4, 62, 20, 1),
                 "SC39"}),
    CaseName());
} // namespace
