// Settings files from whatever page is shown: the device reports only while
// the Settings page is, so a save or a load elsewhere, or after the device
// was unplugged, switches its reports on for as long as it needs them and
// off again afterwards. The simulator's request log is the witness.
#include "settings/SettingsFile.h"
#include "tests/support/EndToEndFixture.h"
#include "tests/support/TechnicianActions.h"

#include <wx/ffile.h>
#include <wx/statusbr.h>

namespace
{
class SettingsFileOnAnyPage : public EndToEndFixture
{
protected:
    bool Identified() { return View().m_txtDeviceId->GetValue().StartsWith("PellomarixXL"); }

    // The first device's settings, saved on the Settings page as ever.
    void SaveFirstDevice()
    {
        StartSimulator("PellomarixXL", {"--no-pacing"});
        OpenWindow();
        ASSERT_TRUE(WaitFor([&] { return View().m_deviceSettings.Complete(); }, 8000));
        m_dialogs.fileToChoose = FirstFile();
        Click(static_cast<wxButton*>(m_frame->FindWindow(ID_SAVE_SETTINGS)));
        CloseWindow();
        StopSimulator();
    }

    // A second device with other settings, its window on the Journal page.
    void SecondDeviceOnTheJournalPage()
    {
        StartSimulator("PellomarixXL", {"--no-pacing", "--serviced"});
        OpenWindow();
        ASSERT_TRUE(WaitFor([&] { return Identified(); }, 5000));
        View().m_notebook->SetSelection(PageJournal);
    }

    bool LoadFile()
    {
        m_dialogs.fileToChoose = FirstFile();
        m_dialogs.messages.clear();
        Click(static_cast<wxButton*>(m_frame->FindWindow(ID_LOAD_SETTINGS)));
        return WaitFor([&] { return View().m_settingsLoad.Finished(); }, 30000);
    }

    // The last request that switched the device's reports.
    std::string LastReportingSwitch() const
    {
        const std::string requests = Requests();
        const size_t at = requests.rfind("SQ");
        return at == std::string::npos ? "" : requests.substr(at, 3);
    }

    wxString FirstFile() const { return m_dir + "/first.txt"; }
};

TEST_F(SettingsFileOnAnyPage, ALoadFromTheJournalPageHearsTheDeviceAndTellsTheTruth)
{
    SaveFirstDevice();
    SecondDeviceOnTheJournalPage();
    ASSERT_TRUE(LoadFile());
    EXPECT_TRUE(View().m_settingsLoad.Succeeded()) << Requests();
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0),
              "Settings loaded: the device reports all 14 settings as in the file; not checked, as "
              "the device does not report it: 2nd sabotage switch enabled");
    EXPECT_EQ(LastReportingSwitch(), "SQ0") << "the Journal page wants no reports";
    EXPECT_EQ(View().m_notebook->GetSelection(), PageJournal);
}

TEST_F(SettingsFileOnAnyPage, AfterAnUnplugASaveAndALoadWaitForTheDevicesReports)
{
    SaveFirstDevice();
    SecondDeviceOnTheJournalPage();
    PullCable();
    ASSERT_TRUE(WaitFor([&] { return !Identified(); }, 3000));
    ASSERT_TRUE(WaitFor([&] { return Identified(); }, 5000));
    ASSERT_FALSE(View().m_deviceSettings.Complete()) << "nothing reported since it came back";

    const wxString second = m_dir + "/second.txt";
    m_dialogs.fileToChoose = second;
    Click(static_cast<wxButton*>(m_frame->FindWindow(ID_SAVE_SETTINGS)));
    ASSERT_TRUE(WaitFor([&] { return wxFileExists(second) && wxFFile(second).Length() > 0; }, 12000))
        << m_frame->GetStatusBar()->GetStatusText(0).ToStdString();
    wxString text;
    wxFFile(second).ReadAll(&text);
    EXPECT_TRUE(ReadSettingsFile(text, Com::DevicePellomarixXL).settings) << text;

    ASSERT_TRUE(LoadFile());
    EXPECT_TRUE(View().m_settingsLoad.Succeeded()) << Requests();
    EXPECT_EQ(LastReportingSwitch(), "SQ0");
}
} // namespace
