// The latency timer the vendor's COM-port driver keeps for a port, read from
// the port device's own key: a port device of the ports class is made for the
// test with the values that driver writes there (its name, its timer), and
// removed again.
#include "link/bridge/WindowsComPortList.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>
// windows.h first; initguid.h makes the class key defined here.
#include <windows.h>
#include <initguid.h>
#include <devguid.h>
#include <setupapi.h>

namespace
{
// A registered port device whose device key holds these values, while it lives.
class PortDevice
{
public:
    PortDevice(const wchar_t* portName, std::optional<DWORD> latencyTimer)
        : m_set(::SetupDiCreateDeviceInfoList(&GUID_DEVCLASS_PORTS, nullptr))
    {
        m_device.cbSize = sizeof m_device;
        m_made = m_set != INVALID_HANDLE_VALUE &&
                 ::SetupDiCreateDeviceInfoW(m_set, L"PORTS", &GUID_DEVCLASS_PORTS, nullptr, nullptr,
                                            DICD_GENERATE_ID, &m_device) &&
                 ::SetupDiRegisterDeviceInfo(m_set, &m_device, 0, nullptr, nullptr, nullptr);
        if (!m_made)
            return;
        const HKEY key =
            ::SetupDiCreateDevRegKeyW(m_set, &m_device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, nullptr, nullptr);
        if (key == INVALID_HANDLE_VALUE)
        {
            m_made = false;
            return;
        }
        ::RegSetValueExW(key, L"PortName", 0, REG_SZ, reinterpret_cast<const BYTE*>(portName),
                         static_cast<DWORD>((std::wcslen(portName) + 1) * sizeof(wchar_t)));
        if (latencyTimer)
            ::RegSetValueExW(key, L"LatencyTimer", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*latencyTimer),
                             sizeof(DWORD));
        ::RegCloseKey(key);
    }
    ~PortDevice()
    {
        if (m_made)
            ::SetupDiRemoveDevice(m_set, &m_device);
        if (m_set != INVALID_HANDLE_VALUE)
            ::SetupDiDestroyDeviceInfoList(m_set);
    }
    bool Made() const { return m_made; }

private:
    HDEVINFO m_set;
    SP_DEVINFO_DATA m_device{};
    bool m_made = false;
};

TEST(ComPortLatencyTimer, IsReadFromThePortsOwnDeviceKey)
{
    const PortDevice slow(L"COM41", 16);
    const PortDevice quick(L"COM42", 2);
    const PortDevice otherMakers(L"COM43", std::nullopt);
    ASSERT_TRUE(slow.Made() && quick.Made() && otherMakers.Made()) << ::GetLastError();

    EXPECT_EQ(ComPortLatencyTimerMs("COM41"), 16);
    EXPECT_EQ(ComPortLatencyTimerMs("com42"), 2) << "the port's name in any case";
    EXPECT_EQ(ComPortLatencyTimerMs("\\\\.\\COM42"), 2);
    EXPECT_EQ(ComPortLatencyTimerMs("COM43"), std::nullopt) << "a driver that keeps no timer";
    EXPECT_EQ(ComPortLatencyTimerMs("COM44"), std::nullopt) << "no such port";
    EXPECT_EQ(ComPortLatencyTimerMs(""), std::nullopt);
}
} // namespace
