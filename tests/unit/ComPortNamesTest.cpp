// The COM-port bridge's plain rules, apart from the system calls: the device
// path a port name opens, the description a port is offered with, the serial
// number its USB device's instance identifier carries, the ports
// MARROWBY_PORTS names, their order.
#include "link/bridge/ComPortNames.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace
{
struct PathCase
{
    const char* name;
    const char* given;
    const char* expected;
};

class ComPortDevicePathTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(ComPortDevicePathTest, OpensThePortByItsDevicePath)
{
    EXPECT_EQ(ComPortDevicePath(GetParam().given), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, ComPortDevicePathTest,
                         ::testing::Values(PathCase{"Plain", "COM7", "\\\\.\\COM7"},
                                           PathCase{"AboveNine", "COM12", "\\\\.\\COM12"},
                                           PathCase{"LowerCase", "com3", "\\\\.\\COM3"},
                                           PathCase{"AlreadyADevicePath", "\\\\.\\COM7", "\\\\.\\COM7"},
                                           PathCase{"OtherDevice", "\\\\.\\CNCB0", "\\\\.\\CNCB0"},
                                           PathCase{"PrefixAlone", "\\\\.\\", ""},
                                           PathCase{"NumberMissing", "COM", ""},
                                           PathCase{"ZeroIsNoPort", "COM0", ""},
                                           PathCase{"TrailingText", "COM7 ", ""},
                                           PathCase{"FilePath", "C:\\ports\\COM7", ""},
                                           PathCase{"LinuxPath", "/dev/ttyUSB0", ""},
                                           PathCase{"Empty", "", ""}),
                         CaseName());

struct DescriptionCase
{
    const char* name;
    const char* ofPort;
    const char* ofParent;
    const char* expected;
};

class ComPortDescriptionTest : public ::testing::TestWithParam<DescriptionCase>
{
};

TEST_P(ComPortDescriptionTest, NamesTheModelFromThePortOrItsParent)
{
    const DescriptionCase& c = GetParam();
    EXPECT_EQ(ComPortDescription(c.ofPort, c.ofParent), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, ComPortDescriptionTest,
    ::testing::Values(DescriptionCase{"ParentUsbDevice", "USB Serial Port", "PellomarixXL", "PellomarixXL"},
                      DescriptionCase{"PortItself", "Stornavelquin", "USB Root Hub", "Stornavelquin"},
                      DescriptionCase{"BothNameOne", "Pellomarix", "Pellomarix", "Pellomarix"},
                      DescriptionCase{"NeitherKeepsThePorts", "USB Serial Port", "FT232R USB UART", "USB Serial Port"},
                      DescriptionCase{"PortHasNone", "", "FT232R USB UART", "FT232R USB UART"},
                      DescriptionCase{"CaseCounts", "pellomarix", "PELLOMARIX", "pellomarix"},
                      DescriptionCase{"Nothing", "", "", ""}),
    CaseName());

struct InstanceIdCase
{
    const char* name;
    const char* instanceId;
    const char* serial;
};

class SerialInDeviceInstanceIdTest : public ::testing::TestWithParam<InstanceIdCase>
{
};

TEST_P(SerialInDeviceInstanceIdTest, TakesTheUsbDevicesOwnSerialNumberOnly)
{
    EXPECT_EQ(SerialInDeviceInstanceId(GetParam().instanceId), GetParam().serial);
}

INSTANTIATE_TEST_SUITE_P(
    InstanceIds, SerialInDeviceInstanceIdTest,
    ::testing::Values(InstanceIdCase{"BridgeWithSerial", "USB\\VID_0403&PID_6001\\FT5XK2QA", "FT5XK2QA"},
                      InstanceIdCase{"EnumeratorInAnyCase", "usb\\VID_0403&PID_6001\\A50285BI", "A50285BI"},
                      InstanceIdCase{"MadeUpByWindows", "USB\\VID_0403&PID_6001\\5&2C3F0F4A&0&2", ""},
                      InstanceIdCase{"InterfaceOfACompositeDevice", "USB\\VID_0403&PID_6010&MI_00\\6&1B2C3D4E&0&0000", ""},
                      InstanceIdCase{"BuiltInPortCountsItsInstances", "ACPI\\PNP0501\\1", ""},
                      InstanceIdCase{"VendorBusBelowTheUsbDevice", "FTDIBUS\\VID_0403+PID_6001+FT5XK2QAA\\0000", ""},
                      InstanceIdCase{"InstancePartMissing", "USB\\VID_0403&PID_6001", ""},
                      InstanceIdCase{"InstancePartEmpty", "USB\\VID_0403&PID_6001\\", ""},
                      InstanceIdCase{"ExtraPart", "USB\\VID_0403&PID_6001\\FT5XK2QA\\0", ""},
                      InstanceIdCase{"Nothing", "", ""}),
    CaseName());

TEST(ExtraComPorts, NameTheirPortsByDevicePathInTheGivenOrder)
{
    const std::vector<NamedPort> ports =
        ExtraComPorts("PellomarixXL=COM12;Pellomarix=\\\\.\\COM7;Broken=/dev/ttyUSB0;NoPort=;Stornavelquin:FT5XK2QA=com3");
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].description, "PellomarixXL");
    EXPECT_EQ(ports[0].path, "\\\\.\\COM12");
    EXPECT_EQ(ports[1].description, "Pellomarix");
    EXPECT_EQ(ports[1].path, "\\\\.\\COM7");
    EXPECT_EQ(ports[2].description, "Stornavelquin");
    EXPECT_EQ(ports[2].path, "\\\\.\\COM3");
    EXPECT_EQ(ports[2].serial, "FT5XK2QA");
}

TEST(ComPortOrder, ByNumberWithOtherNamesLast)
{
    std::vector<NamedPort> ports = {
        {"a", "\\\\.\\COM10", ""}, {"b", "\\\\.\\CNCB0", ""}, {"c", "\\\\.\\COM2", ""}, {"d", "\\\\.\\COM9", ""}};
    SortByComNumber(ports);
    ASSERT_EQ(ports.size(), 4u);
    EXPECT_EQ(ports[0].path, "\\\\.\\COM2");
    EXPECT_EQ(ports[1].path, "\\\\.\\COM9");
    EXPECT_EQ(ports[2].path, "\\\\.\\COM10");
    EXPECT_EQ(ports[3].path, "\\\\.\\CNCB0");
}
} // namespace
