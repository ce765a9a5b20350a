// A device whose port another program holds (a terminal, a second Marrowby)
// is a device in use, not "no device", through whichever bridge the program
// chose: the COM port refuses the second opening, the vendor's library lists
// the device as opened elsewhere. The test holds the simulator's COM port
// through a handle of its own, as that other program would.
#include "link/Com.h"
#include "tests/support/EndToEndFixture.h"

#include <windows.h>

namespace
{
using PortInUseEndToEnd = EndToEndFixture;

TEST_F(PortInUseEndToEnd, IsToldApartFromNoDeviceAndOpensOnceReleased)
{
    Com com;
    EXPECT_FALSE(com.Open(""));
    EXPECT_FALSE(com.FoundDeviceInUse()) << "no device at all";

    StartSimulator("Pellomarix");
    wxString port;
    ASSERT_TRUE(wxGetEnv("MARROWBY_WINE_E2E_COM", &port));
    const HANDLE held = ::CreateFileA(("\\\\.\\" + port.ToStdString()).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << ::GetLastError();
    EXPECT_FALSE(com.Open(""));
    EXPECT_TRUE(com.FoundDeviceInUse());

    ::CloseHandle(held);
    EXPECT_TRUE(com.Open(""));
    EXPECT_FALSE(com.FoundDeviceInUse());
    EXPECT_EQ(com.GetDeviceType(), Com::DevicePellomarix);
    com.Close();
}
} // namespace
