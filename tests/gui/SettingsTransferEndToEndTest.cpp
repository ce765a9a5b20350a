// Settings carried from one simulated device to a second of the same model
// with other settings, in the window and on the command line; bad files
// refused with nothing sent (the simulator's request log is the witness); a
// device that withholds an answer reported as such.
#include "settings/SettingsFile.h"
#include "tests/support/EndToEndFixture.h"
#include "tests/support/LeftoverProcesses.h"
#include "tests/support/TechnicianActions.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/ffile.h>
#include <wx/statusbr.h>

namespace
{
using SettingsTransferEndToEnd = EndToEndFixture;

std::string TextOf(const wxString& path)
{
    std::ifstream file(path.ToStdString());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The settings requests among those logged (reports are asked for, not written).
std::string SettingRequests(const std::string& log)
{
    std::istringstream lines(log);
    std::string line, settings;
    while (std::getline(lines, line))
        if (line.size() > 2 && line[0] == 'S' && line.rfind("SQ", 0) != 0)
            settings += line + "\n";
    return settings;
}

wxString WithoutDate(wxString text)
{
    const int at = text.Find("\ndate = ");
    return at == wxNOT_FOUND ? text : text.Left(at) + text.Mid(text.find('\n', at + 1));
}

class CommandLineTransfer : public SettingsTransferEndToEnd
{
protected:
    // Runs the tool as a script would, with no display, its settings store in
    // the test's folder; what it printed on standard error in `errors`. The
    // tool ends with the test program, and is ended when it overruns.
    int RunTool(const char* option, const wxString& file, std::string* errors = nullptr)
    {
        const std::string errPath = (m_dir + "/stderr").ToStdString();
        const std::string path = file.ToStdString();
        const std::string config = (m_dir + "/config").ToStdString();
        const pid_t testProgram = getpid();
        const pid_t child = fork();
        if (child == 0)
        {
            EndWithParent(testProgram);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            if (!freopen(errPath.c_str(), "w", stderr))
                _exit(126);
            execl(MARROWBY_TOOL_PATH, MARROWBY_TOOL_PATH, option, path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        // The simulator runs in its own process; the tool is given up to 40 s.
        bool ended = false;
        for (int i = 0; i < 4000 && !(ended = waitpid(child, &status, WNOHANG) == child); ++i)
            usleep(10000);
        if (!ended)
        {
            ADD_FAILURE() << "the tool did not end within 40 s";
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        if (errors)
            *errors = TextOf(errPath);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool StoreUntouched() const { return !wxDirExists(m_dir + "/config/Marrowby.conf") && !wxFileExists(m_dir + "/config/Marrowby.conf"); }
};

TEST_F(SettingsTransferEndToEnd, TheWindowCarriesSettingsToASecondDevice)
{
    const wxString path = m_dir + "/first.txt";
    StartSimulator("Stornavelquin");
    OpenWindow();
    ASSERT_TRUE(WaitFor([&] { return View().m_deviceSettings.Complete(); }, 8000));
    m_dialogs.fileToChoose = path;
    Click(static_cast<wxButton*>(m_frame->FindWindow(ID_SAVE_SETTINGS)));
    const SettingsFileReading first = ReadSettingsFile(TextOf(path), Com::DeviceStornavelquin);
    ASSERT_TRUE(first.settings) << first.error;
    CloseWindow();
    StopSimulator();

    StartSimulator("Stornavelquin", {"--serviced"});
    OpenWindow();
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return v.m_deviceSettings.Complete(); }, 8000));
    ASSERT_NE(v.m_deviceSettings.values, first.settings->values) << "the second device differs";
    Click(static_cast<wxButton*>(m_frame->FindWindow(ID_LOAD_SETTINGS)));
    ASSERT_TRUE(WaitFor([&] { return v.m_settingsLoad.Finished(); }, 30000));
    EXPECT_TRUE(v.m_settingsLoad.Succeeded());
    EXPECT_EQ(v.m_deviceSettings.values, first.settings->values) << "as the window reads it";
    EXPECT_EQ(v.settings.m_txtSeqPause3->GetValue(), "0") << "the fields show the device's values again";
}

TEST_F(SettingsTransferEndToEnd, AWithheldAnswerIsReportedAsNotConfirmed)
{
    const wxString path = m_dir + "/first.txt";
    StartSimulator("PellomarixXL", {"--no-pacing"});
    OpenWindow();
    ASSERT_TRUE(WaitFor([&] { return View().m_deviceSettings.Complete(); }, 8000));
    m_dialogs.fileToChoose = path;
    Click(static_cast<wxButton*>(m_frame->FindWindow(ID_SAVE_SETTINGS)));
    CloseWindow();
    StopSimulator();

    StartSimulator("PellomarixXL", {"--no-pacing", "--serviced", "--fault", "withhold-ack=S4"});
    OpenWindow();
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return v.m_deviceSettings.Complete(); }, 8000));
    m_dialogs.messages.clear();
    Click(static_cast<wxButton*>(m_frame->FindWindow(ID_LOAD_SETTINGS)));
    ASSERT_TRUE(WaitFor([&] { return v.m_settingsLoad.Finished(); }, 30000));
    EXPECT_FALSE(v.m_settingsLoad.Succeeded());
    EXPECT_EQ(v.m_settingsLoad.NotConfirmed(), std::vector<RequestKind>{RequestKind::Sequence});
    ASSERT_EQ(m_dialogs.messages.size(), 3u);
    // The load's own advice: the page's buttons had nothing to do with it.
    EXPECT_TRUE(m_dialogs.messages[2].Contains("The device has not confirmed the sequence.\n"))
        << m_dialogs.messages[2];
    EXPECT_FALSE(m_dialogs.messages[2].Contains("Save again")) << m_dialogs.messages[2];
    EXPECT_TRUE(m_dialogs.messages[2].EndsWith("Load the file again to send what still differs."))
        << m_dialogs.messages[2];
    EXPECT_TRUE(m_dialogs.messages[2].Contains("Pause 3")) << "the values after the stall never went out";
    EXPECT_NE(Requests().find("SG20\n"), std::string::npos) << "the saves after the stalled one went on";
}

TEST_F(CommandLineTransfer, SavesAndLoadsWithoutADisplay)
{
    const wxString first = m_dir + "/first.txt", second = m_dir + "/second.txt";
    StartSimulator("PellomarixXL");
    std::string errors;
    ASSERT_EQ(RunTool("--save-settings", first, &errors), 0) << errors;
    EXPECT_NE(errors.find("Settings saved to"), std::string::npos) << errors;
    StopSimulator();

    StartSimulator("PellomarixXL", {"--serviced"});
    EXPECT_EQ(RunTool("--load-settings", first, &errors), 0) << errors;
    EXPECT_NE(errors.find("Saving the sequence: 4 of 9 values"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Settings loaded: the device reports all 14 settings as in the file"),
              std::string::npos) << errors;
    ASSERT_EQ(RunTool("--save-settings", second), 0);
    EXPECT_EQ(WithoutDate(TextOf(second)), WithoutDate(TextOf(first)));
    EXPECT_TRUE(StoreUntouched());
    StopSimulator();

    EXPECT_EQ(RunTool("--load-settings", first, &errors), 1) << "no device";
    EXPECT_NE(errors.find("No device found"), std::string::npos) << errors;
}

TEST_F(CommandLineTransfer, AWithheldAnswerFailsTheLoad)
{
    // A model with a fluid-level threshold (the Pellomarix's file has none).
    const wxString first = m_dir + "/first.txt";
    StartSimulator("PellomarixXL", {"--no-pacing"});
    ASSERT_EQ(RunTool("--save-settings", first), 0);
    StopSimulator();
    StartSimulator("PellomarixXL", {"--no-pacing", "--serviced", "--withhold-ack", "SG"});
    std::string errors;
    EXPECT_EQ(RunTool("--load-settings", first, &errors), 1);
    EXPECT_NE(errors.find("The device has not confirmed the fluid threshold."), std::string::npos) << errors;
    // No buttons here: the advice is the command line's own.
    EXPECT_EQ(errors.find("Save again"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Run marrowby --load-settings " + first.ToStdString() +
                          " again to send what still differs."),
              std::string::npos)
        << errors;
}

// A first firmware keeps settings of its own: the load names them and
// succeeds, in the window as on the command line, so that a rollout over a
// fleet of mixed firmware does not mark every older device failed.
TEST_F(CommandLineTransfer, WhatTheFirmwareKeepsIsNamedAndDoesNotFailTheLoad)
{
    // Fog stopped by disarming and a delay after a trigger of 5 s.
    const wxString path = m_dir + "/serviced.txt";
    StartSimulator("Pellomarix", {"--no-pacing", "--serviced"});
    ASSERT_EQ(RunTool("--save-settings", path), 0);
    StopSimulator();
    const std::string loaded = "Settings loaded: the device reports all 13 settings as in the file; not taken "
                               "by this device's firmware: fog generation can be terminated by disarming, "
                               "trigger -> fog\n";

    StartSimulator("Pellomarix", {"--no-pacing", "--version", "1.0"});
    std::string errors;
    EXPECT_EQ(RunTool("--load-settings", path, &errors), 0) << errors;
    EXPECT_TRUE(errors.size() >= loaded.size() && errors.substr(errors.size() - loaded.size()) == loaded)
        << "the last line:\n" << errors;
    EXPECT_NE(SettingRequests(Requests()), "") << "the rest went out";
    StopSimulator();

    StartSimulator("Pellomarix", {"--no-pacing", "--version", "1.0"});
    OpenWindow();
    ASSERT_TRUE(WaitFor([&] { return View().m_deviceSettings.Complete(); }, 8000));
    m_dialogs.fileToChoose = path;
    Click(static_cast<wxButton*>(m_frame->FindWindow(ID_LOAD_SETTINGS)));
    ASSERT_TRUE(WaitFor([&] { return View().m_settingsLoad.Finished(); }, 30000));
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0) + "\n", loaded);
    EXPECT_EQ(m_dialogs.messages.size(), 2u) << "the file and the comparison, then no warning";
}

TEST_F(CommandLineTransfer, EveryKindOfBadFileIsRefusedWithNothingSent)
{
    const wxString good = m_dir + "/good.txt", bad = m_dir + "/bad.txt", other = m_dir + "/other.txt";
    // A whole file of another model: one relabelled would hold settings that model does not have.
    StartSimulator("Pellomarix", {"--no-pacing"});
    ASSERT_EQ(RunTool("--save-settings", other), 0);
    StopSimulator();
    StartSimulator("Stornavelquin", {"--no-pacing"});
    ASSERT_EQ(RunTool("--save-settings", good), 0);
    const std::string text = TextOf(good);
    const struct
    {
        const char* from; // nothing: the other model's file as it is
        const char* to;
        const char* error;
    } cases[] = {
        {nullptr, nullptr, "Line 3: the file is for a Pellomarix, but the device is a Stornavelquin."},
        {"fluid-threshold = 20", "fluid-threshold 20", "Line 33: cannot be read"},
        {"test-button = 0\n", "", "The file has no line for \"test-button\"."},
        {"delay-trigger-to-fog = 2", "delay-trigger-to-fog = 65535", "Line 13: the value 65535 of \"delay-trigger-to-fog\" is outside 0 to 65534."},
        {"marrowby-settings 1", "Date;Time;Description", "Line 1: this is not a Marrowby settings file."},
    };
    for (const auto& c : cases)
    {
        wxString changed = c.from ? text : TextOf(other);
        if (c.from)
        {
            ASSERT_EQ(changed.Replace(c.from, c.to), 1u) << c.from;
        }
        wxFFile(bad, "w").Write(changed);
        std::string errors;
        EXPECT_EQ(RunTool("--load-settings", bad, &errors), 3) << c.error;
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    }
    EXPECT_EQ(RunTool("--load-settings", m_dir + "/missing.txt"), 3);
    EXPECT_EQ(SettingRequests(Requests()), "") << "not one setting reached the device";
}

TEST_F(CommandLineTransfer, ALoadIntoAnArmedBuildingModelIsWarnedOfAndGoesOn)
{
    const wxString first = m_dir + "/first.txt";
    StartSimulator("Stornavelquin", {"--no-pacing"});
    ASSERT_EQ(RunTool("--save-settings", first), 0);
    StopSimulator();

    const char* const kWarning = "Warning! The Stornavelquin is armed!";
    for (const bool armed : {false, true})
    {
        std::vector<const char*> state = {"--no-pacing", "--serviced"};
        if (armed)
            state.push_back("--armed");
        StartSimulator("Stornavelquin", state);
        std::string errors;
        EXPECT_EQ(RunTool("--load-settings", first, &errors), 0) << errors;
        const size_t warning = errors.find(kWarning);
        EXPECT_EQ(warning != std::string::npos, armed) << errors;
        if (armed)
        {
            EXPECT_LT(warning, errors.find("Saving")) << "warned before anything is sent:\n" << errors;
        }
        EXPECT_NE(SettingRequests(Requests()), "") << "the load went on";
        StopSimulator();
    }
}

TEST_F(CommandLineTransfer, ADeviceTheWindowHoldsIsInUseNotMissing)
{
    const wxString path = m_dir + "/settings.txt";
    StartSimulator("PellomarixXL", {"--no-pacing"});
    OpenWindow();
    ASSERT_TRUE(WaitFor([&] { return View().m_deviceSettings.Complete(); }, 8000));
    std::string errors;
    EXPECT_EQ(RunTool("--save-settings", path, &errors), 1);
    EXPECT_NE(errors.find("Another Marrowby (or another program) is using the device."), std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("No device found"), std::string::npos) << errors;
    EXPECT_FALSE(wxFileExists(path));

    CloseWindow();
    EXPECT_EQ(RunTool("--save-settings", path, &errors), 0) << "free again: " << errors;
}
} // namespace
