#include "link/bridge/ComPortNames.h"

#include "link/bridge/ModelDescription.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace
{
const std::string kDevicePrefix = "\\\\.\\";

bool HasDevicePrefix(const std::string& name)
{
    return name.compare(0, kDevicePrefix.size(), kDevicePrefix) == 0;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// COMn's number, or none for any other name.
long ComNumber(const std::string& name)
{
    const std::string upper = Upper(DosDeviceName(name));
    if (upper.size() < 4 || upper.size() > 9 || upper.compare(0, 3, "COM") != 0 ||
        !std::all_of(upper.begin() + 3, upper.end(), [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    return std::strtol(upper.c_str() + 3, nullptr, 10);
}
} // namespace

std::string ComPortDevicePath(const std::string& name)
{
    if (HasDevicePrefix(name))
        return name.size() > kDevicePrefix.size() ? name : std::string();
    const long number = ComNumber(name);
    return number > 0 ? kDevicePrefix + "COM" + std::to_string(number) : std::string();
}

std::vector<NamedPort> ExtraComPorts(const std::string& text)
{
    std::vector<NamedPort> ports;
    for (NamedPort port : ParseExtraPorts(text))
    {
        port.path = ComPortDevicePath(port.path);
        if (!port.path.empty())
            ports.push_back(port);
    }
    return ports;
}

std::string DosDeviceName(const std::string& devicePath)
{
    return HasDevicePrefix(devicePath) ? devicePath.substr(kDevicePrefix.size()) : devicePath;
}

std::string ComPortDescription(const std::string& ofPort, const std::string& ofParent)
{
    if (ModelNamedBy(ofPort) != DeviceTypes::DeviceNone)
        return ofPort;
    if (ModelNamedBy(ofParent) != DeviceTypes::DeviceNone)
        return ofParent;
    return ofPort.empty() ? ofParent : ofPort;
}

std::string SerialInDeviceInstanceId(const std::string& instanceId)
{
    // Enumerator, device, instance: only a USB device's instance part is its
    // serial number (a built-in port's, "ACPI\\PNP0501\\1", is a count).
    const std::size_t device = instanceId.find('\\');
    if (device == std::string::npos || Upper(instanceId.substr(0, device)) != "USB")
        return {};
    const std::size_t instance = instanceId.find('\\', device + 1);
    if (instance == std::string::npos)
        return {};
    const std::string serial = instanceId.substr(instance + 1);
    if (serial.empty() || serial.find_first_of("&\\") != std::string::npos)
        return {};
    return serial;
}

void SortByComNumber(std::vector<NamedPort>& ports)
{
    std::stable_sort(ports.begin(), ports.end(), [](const NamedPort& a, const NamedPort& b) {
        const long first = ComNumber(a.path), second = ComNumber(b.path);
        return (first < 0 ? LONG_MAX : first) < (second < 0 ? LONG_MAX : second);
    });
}
