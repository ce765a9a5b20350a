// The Linux bridge against real pseudo-terminals and a fake sysfs tree laid
// out the way the kernel lays out USB serial ports.
#include "link/bridge/LinuxSerialBridge.h"
#include "link/bridge/LinuxSerialPortList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Found by argument-dependent lookup, so at global scope; static keeps them
// out of other test files' way.
static bool operator==(const LinuxSerialBridge::Port& a, const LinuxSerialBridge::Port& b)
{
    return a.description == b.description && a.path == b.path && a.serial == b.serial;
}

static void PrintTo(const LinuxSerialBridge::Port& port, std::ostream* out)
{
    *out << '{' << port.description << ", " << port.path << ", " << port.serial << '}';
}

namespace
{
// A pseudo-terminal: the bridge opens the slave by its path, the test plays
// the device on the master.
struct Pty
{
    int master = -1;
    int slave = -1;
    std::string path;

    Pty()
    {
        char name[128] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0)
            path = name;
    }
    ~Pty()
    {
        CloseMaster();
        if (slave >= 0)
            ::close(slave);
    }
    void CloseMaster()
    {
        if (master >= 0)
            ::close(master);
        master = -1;
    }
    void Send(const std::string& bytes) const
    {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What the device side receives within a second, up to `expected` bytes.
    std::string Receive(std::size_t expected) const
    {
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (got.size() < expected && std::chrono::steady_clock::now() < deadline)
        {
            pollfd ready{master, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }
    // Nothing more arrives at the device side for a short while.
    bool ReceivesNothingMore() const
    {
        pollfd ready{master, POLLIN, 0};
        return ::poll(&ready, 1, 100) == 0;
    }
    termios SlaveSettings() const
    {
        termios settings{};
        ::tcgetattr(slave, &settings);
        return settings;
    }
};

class LinuxSerialBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/marrowby-bridge-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_sysfs = m_dir / "sys";
        fs::create_directories(m_sysfs);
        if (const char* saved = std::getenv("MARROWBY_PORTS"))
            m_savedPorts = saved;
        ::unsetenv("MARROWBY_PORTS");
    }

    void TearDown() override
    {
        if (m_savedPorts)
            ::setenv("MARROWBY_PORTS", m_savedPorts->c_str(), 1);
        else
            ::unsetenv("MARROWBY_PORTS");
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    static void WriteFile(const fs::path& file, const std::string& text)
    {
        std::ofstream(file) << text;
    }

    static void Link(const fs::path& link, const fs::path& target)
    {
        fs::create_directory_symlink(fs::relative(target, link.parent_path()), link);
    }

    // A USB device with one serial port `tty` bound to `driver`, as the kernel
    // shows it: the device below a root hub (both with idVendor, product and
    // serial, the device's serial only where it has one), its interface, the
    // port device, the tty class entry and the driver's links.
    void AddUsbSerialPort(const std::string& driver, const std::string& usbName, const std::string& product,
                          const std::string& tty, const std::string& serial = {})
    {
        const fs::path hub = m_sysfs / "devices/pci0000:00/0000:00:14.0/usb1";
        const fs::path usb = hub / usbName;
        const fs::path port = usb / (usbName + ":1.0") / tty;
        const fs::path classDevice = port / "tty" / tty;
        fs::create_directories(classDevice);
        WriteFile(hub / "idVendor", "1d6b\n");
        WriteFile(hub / "product", "xHCI Host Controller\n");
        WriteFile(hub / "serial", "0000:00:14.0\n");
        WriteFile(usb / "idVendor", "0403\n");
        WriteFile(usb / "product", product + "\n");
        if (!serial.empty())
            WriteFile(usb / "serial", serial + "\n");
        WriteFile(usb / (usbName + ":1.0") / "bInterfaceNumber", "00\n");

        const fs::path driverDir = m_sysfs / "bus/usb-serial/drivers" / driver;
        fs::create_directories(driverDir);
        fs::create_directories(m_sysfs / "class/tty");
        Link(driverDir / tty, port);
        Link(port / "driver", driverDir);
        Link(classDevice / "device", port);
        Link(m_sysfs / "class/tty" / tty, classDevice);
    }

    static std::vector<BridgeDeviceRecord> Records(LinuxSerialBridge& bridge)
    {
        std::uint32_t count = 0;
        EXPECT_EQ(bridge.FT_CreateDeviceInfoList(&count), kBridgeOk);
        std::vector<BridgeDeviceRecord> records(count);
        EXPECT_EQ(bridge.FT_GetDeviceInfoList(records.data(), &count), kBridgeOk);
        records.resize(count);
        return records;
    }

    std::vector<std::string> Enumerate(LinuxSerialBridge& bridge)
    {
        std::vector<std::string> descriptions;
        for (const BridgeDeviceRecord& record : Records(bridge))
            descriptions.emplace_back(record.description);
        return descriptions;
    }

    // A bridge that sees only these ptys, opened and set to the link's 38400 8N1.
    BridgeHandle OpenOnly(LinuxSerialBridge& bridge, const Pty& pty)
    {
        ::setenv("MARROWBY_PORTS", ("Pellomarix=" + pty.path).c_str(), 1);
        EXPECT_EQ(Enumerate(bridge).size(), 1u);
        BridgeHandle handle = nullptr;
        EXPECT_EQ(bridge.FT_Open(0, &handle), kBridgeOk);
        EXPECT_EQ(bridge.FT_SetBaudRate(handle, 38400), kBridgeOk);
        EXPECT_EQ(bridge.FT_SetDataCharacteristics(handle, kBridgeBits8, kBridgeStopBits1, kBridgeParityNone),
                  kBridgeOk);
        return handle;
    }

    // Waits up to a second for the pty to pass `expected` bytes to the slave.
    static std::uint32_t WaitForWaiting(LinuxSerialBridge& bridge, BridgeHandle handle, std::uint32_t expected)
    {
        std::uint32_t rx = 0, tx = 0, events = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (bridge.FT_GetStatus(handle, &rx, &tx, &events) == kBridgeOk && rx < expected &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return rx;
    }

    fs::path m_dir;
    fs::path m_sysfs;
    std::optional<std::string> m_savedPorts;
};
} // namespace

TEST_F(LinuxSerialBridgeTest, ListsExistingExtraPortsFirstThenFtdiTtys)
{
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    AddUsbSerialPort("ftdi_sio", "1-2", "Stornavelquin", "ttyUSB0");
    const fs::path viaLink = m_dir / "device-link";
    const fs::path dangling = m_dir / "dangling-link";
    fs::create_symlink(pty.path, viaLink);
    fs::create_symlink(m_dir / "nowhere", dangling);

    const std::string ports = "Missing=" + (m_dir / "nowhere").string() + ";PellomarixXL=" + pty.path +
                              ";Dangling=" + dangling.string() + ";Pellomarix=" + viaLink.string();
    ::setenv("MARROWBY_PORTS", ports.c_str(), 1);
    LinuxSerialBridge bridge(m_sysfs.string());
    EXPECT_EQ(Enumerate(bridge), (std::vector<std::string>{"PellomarixXL", "Pellomarix", "Stornavelquin"}));

    // The variable is read again at every enumeration.
    ::unsetenv("MARROWBY_PORTS");
    EXPECT_EQ(Enumerate(bridge), std::vector<std::string>{"Stornavelquin"});
}

TEST_F(LinuxSerialBridgeTest, RecordsTruncateTheDescriptionAndRespectTheCallersCount)
{
    Pty pty;
    const std::string longName(70, 'x');
    const std::string longSerial = "FT5XK2QA-FT5XK2QA";
    ::setenv("MARROWBY_PORTS", (longName + ":" + longSerial + "=" + pty.path + ";Second=" + pty.path).c_str(), 1);
    LinuxSerialBridge bridge(m_sysfs.string());

    std::uint32_t count = 0;
    ASSERT_EQ(bridge.FT_CreateDeviceInfoList(&count), kBridgeOk);
    ASSERT_EQ(count, 2u);
    BridgeDeviceRecord records[2];
    std::memset(records, 0x5a, sizeof records);
    count = 1;
    ASSERT_EQ(bridge.FT_GetDeviceInfoList(records, &count), kBridgeOk);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(std::string(records[0].description), longName.substr(0, 63));
    EXPECT_EQ(std::string(records[0].serialNumber), longSerial.substr(0, 15));
    EXPECT_EQ(records[1].description[0], 0x5a) << "a record beyond the caller's count was written";
}

TEST_F(LinuxSerialBridgeTest, FindsFtdiTtysByProductInTtyNumberOrder)
{
    AddUsbSerialPort("ftdi_sio", "1-3", "Stornavelquin", "ttyUSB10", "FT5XK2QA");
    AddUsbSerialPort("pl2303", "1-4", "Pellomarix", "ttyUSB1", "PL000001");
    AddUsbSerialPort("ftdi_sio", "1-5", "PellomarixXL", "ttyUSB2");

    EXPECT_EQ(ListFtdiTtys(m_sysfs.string()),
              (std::vector<LinuxSerialBridge::Port>{{"PellomarixXL", "/dev/ttyUSB2", ""},
                                                    {"Stornavelquin", "/dev/ttyUSB10", "FT5XK2QA"}}));
}

TEST_F(LinuxSerialBridgeTest, RecordsCarryTheBridgesSerialNumber)
{
    Pty pty;
    AddUsbSerialPort("ftdi_sio", "1-3", "Stornavelquin", "ttyUSB0", "FT5XK2QA");
    AddUsbSerialPort("ftdi_sio", "1-4", "Stornavelquin", "ttyUSB1"); // a bridge without one
    ::setenv("MARROWBY_PORTS", ("PellomarixXL:SIM00001=" + pty.path + ";Pellomarix=" + pty.path).c_str(), 1);
    LinuxSerialBridge bridge(m_sysfs.string());

    std::vector<std::string> serials;
    for (const BridgeDeviceRecord& record : Records(bridge))
        serials.emplace_back(record.serialNumber, strnlen(record.serialNumber, sizeof record.serialNumber));
    EXPECT_EQ(serials, (std::vector<std::string>{"SIM00001", "", "FT5XK2QA", ""}))
        << "a bridge without a serial number has none, not its hub's";
}

TEST_F(LinuxSerialBridgeTest, NoDevicesIsAnEmptyList)
{
    LinuxSerialBridge bridge((m_dir / "no-sysfs-here").string());
    std::uint32_t count = 99;
    EXPECT_EQ(bridge.FT_CreateDeviceInfoList(&count), kBridgeOk);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(bridge.FT_GetDeviceInfoList(nullptr, &count), kBridgeOk);
}

TEST_F(LinuxSerialBridgeTest, PassesBytesUnchangedBothWays)
{
    Pty pty;
    LinuxSerialBridge bridge(m_sysfs.string());
    BridgeHandle handle = OpenOnly(bridge, pty);
    ASSERT_NE(handle, nullptr);

    // Bytes a cooked tty would translate, swallow or echo.
    const std::string fromDevice = "AB\r\x03\x11\x13\x7f\n";
    pty.Send(fromDevice);
    ASSERT_EQ(WaitForWaiting(bridge, handle, static_cast<std::uint32_t>(fromDevice.size())), fromDevice.size());
    char buffer[32] = {};
    std::uint32_t got = 0;
    ASSERT_EQ(bridge.FT_Read(handle, buffer, static_cast<std::uint32_t>(fromDevice.size()), &got), kBridgeOk);
    EXPECT_EQ(std::string(buffer, got), fromDevice);

    const std::string toDevice("RI\r\n\0\xff", 6);
    std::uint32_t written = 0;
    ASSERT_EQ(bridge.FT_Write(handle, toDevice.data(), static_cast<std::uint32_t>(toDevice.size()), &written),
              kBridgeOk);
    EXPECT_EQ(written, toDevice.size());
    EXPECT_EQ(pty.Receive(toDevice.size()), toDevice);
    EXPECT_TRUE(pty.ReceivesNothingMore()) << "echo or line-end translation";

    // Nothing waiting: a read finds nothing and that is no failure.
    EXPECT_EQ(bridge.FT_Read(handle, buffer, 1, &got), kBridgeOk);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(bridge.FT_Close(handle), kBridgeOk);
}

TEST_F(LinuxSerialBridgeTest, LineSettingsReachTheTtyOrFail)
{
    const struct
    {
        std::uint32_t baud;
        std::uint8_t stopBits;
        speed_t speed;
        tcflag_t framing;
    } cases[] = {
        {38400, 0, B38400, CS8},
        {115200, 2, B115200, CS8 | CSTOPB},
        {9600, 0, B9600, CS8},
    };
    Pty pty;
    LinuxSerialBridge bridge(m_sysfs.string());
    BridgeHandle handle = OpenOnly(bridge, pty);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.baud);
        ASSERT_EQ(bridge.FT_SetBaudRate(handle, c.baud), kBridgeOk);
        ASSERT_EQ(bridge.FT_SetDataCharacteristics(handle, 8, c.stopBits, kBridgeParityNone), kBridgeOk);
        const termios settings = pty.SlaveSettings();
        EXPECT_EQ(cfgetospeed(&settings), c.speed);
        EXPECT_EQ(settings.c_cflag & (CSIZE | CSTOPB | PARENB), c.framing);
        EXPECT_EQ(settings.c_cflag & CRTSCTS, 0u);
        EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), 0u);
    }

    // A pseudo-terminal always keeps 8 bits without parity: asking it for
    // 7 bits or parity must fail, not pass unnoticed.
    EXPECT_NE(bridge.FT_SetDataCharacteristics(handle, 7, 0, 0), kBridgeOk);
    EXPECT_NE(bridge.FT_SetDataCharacteristics(handle, 8, 0, 2), kBridgeOk);

    EXPECT_EQ(bridge.FT_SetBaudRate(handle, 12345), kBridgeInvalidBaudRate);
    EXPECT_EQ(bridge.FT_SetDataCharacteristics(handle, 9, 0, 0), kBridgeInvalidParameter);
    EXPECT_EQ(bridge.FT_SetDataCharacteristics(handle, 8, 1, 0), kBridgeInvalidParameter);
    EXPECT_EQ(bridge.FT_SetDataCharacteristics(handle, 8, 0, 5), kBridgeInvalidParameter);
    EXPECT_EQ(bridge.FT_Close(handle), kBridgeOk);
}

TEST_F(LinuxSerialBridgeTest, AnOpenPortCannotBeOpenedAgainUntilClosed)
{
    Pty pty;
    LinuxSerialBridge bridge(m_sysfs.string());
    BridgeHandle first = OpenOnly(bridge, pty);
    ASSERT_NE(first, nullptr);

    BridgeHandle second = nullptr;
    EXPECT_EQ(bridge.FT_Open(0, &second), kBridgeDeviceBusy);
    LinuxSerialBridge otherProgram(m_sysfs.string());
    EXPECT_EQ(Enumerate(otherProgram).size(), 1u);
    EXPECT_EQ(otherProgram.FT_Open(0, &second), kBridgeDeviceBusy);

    ASSERT_EQ(bridge.FT_Close(first), kBridgeOk);
    ASSERT_EQ(otherProgram.FT_Open(0, &second), kBridgeOk);
    EXPECT_EQ(otherProgram.FT_Close(second), kBridgeOk);
}

TEST_F(LinuxSerialBridgeTest, AHungUpPortFailsAtOnce)
{
    Pty pty;
    LinuxSerialBridge bridge(m_sysfs.string());
    BridgeHandle handle = OpenOnly(bridge, pty);
    std::uint32_t rx = 0, tx = 0, events = 0;
    ASSERT_EQ(bridge.FT_GetStatus(handle, &rx, &tx, &events), kBridgeOk);

    pty.CloseMaster(); // what unplugging the device looks like
    EXPECT_NE(bridge.FT_GetStatus(handle, &rx, &tx, &events), kBridgeOk);
    std::uint32_t written = 0;
    EXPECT_NE(bridge.FT_Write(handle, "ID\r", 3, &written), kBridgeOk);

    // The dead handle keeps failing while another device is opened, and
    // can still be closed.
    Pty next;
    BridgeHandle nextHandle = OpenOnly(bridge, next);
    EXPECT_NE(bridge.FT_GetStatus(handle, &rx, &tx, &events), kBridgeOk);
    EXPECT_EQ(bridge.FT_Close(handle), kBridgeOk);
    EXPECT_EQ(bridge.FT_GetStatus(nextHandle, &rx, &tx, &events), kBridgeOk);
    EXPECT_EQ(bridge.FT_Close(nextHandle), kBridgeOk);
}

TEST_F(LinuxSerialBridgeTest, BadHandlesAndIndicesAreRefused)
{
    Pty pty;
    LinuxSerialBridge bridge(m_sysfs.string());
    BridgeHandle handle = OpenOnly(bridge, pty);
    ASSERT_EQ(bridge.FT_Close(handle), kBridgeOk);

    int notAHandle = 0;
    for (BridgeHandle bad : {BridgeHandle(nullptr), BridgeHandle(&notAHandle), handle})
    {
        std::uint32_t value = 0;
        char buffer[4] = {};
        EXPECT_EQ(bridge.FT_SetBaudRate(bad, 38400), kBridgeInvalidHandle);
        EXPECT_EQ(bridge.FT_SetDataCharacteristics(bad, 8, 0, 0), kBridgeInvalidHandle);
        EXPECT_EQ(bridge.FT_GetStatus(bad, &value, &value, &value), kBridgeInvalidHandle);
        EXPECT_EQ(bridge.FT_Read(bad, buffer, 1, &value), kBridgeInvalidHandle);
        EXPECT_EQ(bridge.FT_Write(bad, buffer, 1, &value), kBridgeInvalidHandle);
        EXPECT_EQ(bridge.FT_Close(bad), kBridgeInvalidHandle);
    }

    BridgeHandle unused = nullptr;
    EXPECT_EQ(bridge.FT_Open(-1, &unused), kBridgeDeviceNotFound);
    EXPECT_EQ(bridge.FT_Open(1, &unused), kBridgeDeviceNotFound);
    EXPECT_EQ(unused, nullptr);
}

TEST_F(LinuxSerialBridgeTest, NoPermissionIsReportedOnceWithAHint)
{
    // A child process without root rights, so that the permission check bites
    // even when the tests run as root; its standard error comes back in a pipe.
    fs::permissions(m_dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    const fs::path locked = m_dir / "locked-port";
    WriteFile(locked, "");
    fs::permissions(locked, fs::perms::none);
    ::setenv("MARROWBY_PORTS", ("Pellomarix=" + locked.string()).c_str(), 1);
    int errPipe[2];
    ASSERT_EQ(::pipe(errPipe), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::dup2(errPipe[1], STDERR_FILENO);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(90);
        LinuxSerialBridge bridge(m_sysfs.string());
        std::uint32_t count = 0;
        BridgeHandle handle = nullptr;
        bridge.FT_CreateDeviceInfoList(&count);
        const bool denied = bridge.FT_Open(0, &handle) == kBridgeAccessDenied &&
                            bridge.FT_Open(0, &handle) == kBridgeAccessDenied;
        ::_exit(denied ? 0 : 91);
    }
    ::close(errPipe[1]);
    std::string errors;
    char buffer[512];
    for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof buffer)) > 0;)
        errors.append(buffer, static_cast<std::size_t>(n));
    ::close(errPipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 90) << "could not drop root rights";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "FT_Open did not report kBridgeAccessDenied";
    EXPECT_EQ(errors, "marrowby: no permission to open " + locked.string() +
                          "; install the udev rule (70-marrowby.rules) or add your user to the dialout "
                          "group, then plug the device in again.\n");
}
