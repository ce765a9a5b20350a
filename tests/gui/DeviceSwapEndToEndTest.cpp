// A technician servicing a fleet plugs one device after another into the
// same window: played by the simulator on one port, a PellomarixXL with
// typing left in a field, then a Stornavelquin.
#include "tests/support/EndToEndFixture.h"
#include "tests/support/TechnicianActions.h"

namespace
{
using DeviceSwapEndToEnd = EndToEndFixture;

TEST_F(DeviceSwapEndToEnd, TheNextDeviceIsShownAndWrittenAsItself)
{
    StartSimulator("PellomarixXL", {"--no-pacing", "--serviced"});
    OpenWindow();
    auto v = View();
    ASSERT_TRUE(WaitFor([&] { return v.m_deviceSettings.Complete(); }, 8000));
    Type(v.settings.m_txtDelayArmedTrigger, "4321"); // typed, never saved

    StopSimulator();
    ASSERT_TRUE(WaitFor([&] { return !v.m_identified; }, 3000));
    StartSimulator("Stornavelquin", {"--no-pacing"});
    ASSERT_TRUE(WaitFor([&] { return v.m_txtDeviceId->GetValue().StartsWith("Stornavelquin"); }, 5000));
    ASSERT_TRUE(WaitFor([&] { return v.m_deviceSettings.Complete(); }, 8000))
        << "the building model reports once its armed check is done";

    EXPECT_TRUE(v.settings.m_rbBatteryWeekly->IsShown()) << "its battery schedule, hidden for the XL";
    EXPECT_TRUE(v.settings.m_btnBatteryManualTest->IsShown());
    EXPECT_FALSE(v.settings.m_chkLevelWhenArmed->IsShown()) << "the XL's own option";
    EXPECT_FALSE(v.settings.m_delayEdited) << "the typing ended with the first device";
    EXPECT_EQ(v.settings.m_txtDelayArmedTrigger->GetValue(), "30") << "the second device's delay";

    const size_t before = Requests().size();
    PressEnter(v.settings.m_txtDelayArmedTrigger);
    ASSERT_TRUE(WaitFor([&] { return Requests().find("SZ", before) != std::string::npos; }, 3000));
    EXPECT_EQ(Requests().substr(before).find("SZ4321"), std::string::npos) << Requests().substr(before);
    EXPECT_NE(Requests().substr(before).find("SZ30\n"), std::string::npos) << Requests().substr(before);
}
} // namespace
