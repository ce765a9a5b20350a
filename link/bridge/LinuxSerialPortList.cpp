#include "link/bridge/LinuxSerialPortList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <utility>

namespace fs = std::filesystem;

std::vector<LinuxSerialBridge::Port> ListExtraPorts(const std::string& text)
{
    std::vector<LinuxSerialBridge::Port> ports = ParseExtraPorts(text);
    ports.erase(std::remove_if(ports.begin(), ports.end(),
                               [](const LinuxSerialBridge::Port& port) {
                                   std::error_code error;
                                   return !fs::exists(port.path, error);
                               }),
                ports.end());
    return ports;
}

namespace
{
// The product and serial files hold their USB string and a line end.
std::string ReadFirstLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

struct UsbStrings
{
    std::string product;
    std::string serial; // empty where the device has no serial number
};

// The port device sits below its USB interface, which sits below the USB
// device; the USB device is the first directory upwards with an idVendor.
// (Its hub above has strings of its own, which are no bridge's.)
UsbStrings UsbStringsAbove(fs::path dir, const fs::path& top)
{
    std::error_code error;
    for (; dir != top && dir.has_relative_path(); dir = dir.parent_path())
    {
        if (fs::exists(dir / "idVendor", error))
            return {ReadFirstLine(dir / "product"), ReadFirstLine(dir / "serial")};
    }
    return {};
}

// ttyUSB2 before ttyUSB10: by the name without its number, then the number.
std::pair<std::string, unsigned long> TtyOrder(const std::string& name)
{
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    const std::string number = name.substr(digits, 9);
    return {name.substr(0, digits), number.empty() ? 0 : std::stoul(number)};
}
} // namespace

std::vector<LinuxSerialBridge::Port> ListFtdiTtys(const std::string& sysfsRoot)
{
    std::error_code error;
    const fs::path top = fs::canonical(sysfsRoot, error);
    if (error)
        return {};

    // The usb-serial bus lists every port of the driver as a link to the port's device.
    const fs::path driverDir = top / "bus/usb-serial/drivers/ftdi_sio";
    std::vector<std::string> names;
    for (fs::directory_iterator entry(driverDir, error), end; !error && entry != end;
         entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        if (name.rfind("tty", 0) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return TtyOrder(a) < TtyOrder(b); });

    std::vector<LinuxSerialBridge::Port> ports;
    for (const std::string& name : names)
    {
        std::error_code linkError;
        const fs::path portDevice = fs::canonical(driverDir / name, linkError);
        if (linkError)
            continue; // the port went away while we looked
        UsbStrings usb = UsbStringsAbove(portDevice.parent_path(), top);
        ports.push_back({std::move(usb.product), "/dev/" + name, std::move(usb.serial)});
    }
    return ports;
}
