// A device whose port another program holds (a terminal, a second Marrowby)
// is a device in use, not "no device", through whichever bridge the program
// chose: the COM port refuses the second opening, the vendor's library lists
// the device as opened elsewhere. The test holds the simulator's COM port
// through a handle of its own, as that other program would. Wine lets a
// second handle open a serial port that one holds without sharing, so there
// the test is skipped: it needs a system that keeps the port to its holder.
#include "link/Com.h"
#include "tests/support/EndToEndFixture.h"

#include <string>
#include <windows.h>

namespace
{
using PortInUseEndToEnd = EndToEndFixture;

HANDLE OpenAlone(const std::string& devicePath)
{
    return ::CreateFileA(devicePath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST_F(PortInUseEndToEnd, IsToldApartFromNoDeviceAndOpensOnceReleased)
{
    Com com;
    EXPECT_FALSE(com.Open());
    EXPECT_FALSE(com.FoundDeviceInUse()) << "no device at all";

    StartSimulator("Pellomarix");
    wxString port;
    ASSERT_TRUE(wxGetEnv("MARROWBY_WINE_E2E_COM", &port));
    const std::string devicePath = "\\\\.\\" + port.ToStdString();
    const HANDLE held = OpenAlone(devicePath);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << ::GetLastError();
    const HANDLE second = OpenAlone(devicePath);
    if (second != INVALID_HANDLE_VALUE)
    {
        ::CloseHandle(second);
        ::CloseHandle(held);
        GTEST_SKIP() << "this system opens a held serial port a second time (Wine does)";
    }
    EXPECT_FALSE(com.Open());
    EXPECT_TRUE(com.FoundDeviceInUse());

    ::CloseHandle(held);
    EXPECT_TRUE(com.Open());
    EXPECT_FALSE(com.FoundDeviceInUse());
    EXPECT_EQ(com.GetDeviceType(), Com::DevicePellomarix);
    com.Close();
}
} // namespace
