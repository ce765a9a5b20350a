#include "link/bridge/WindowsComPortList.h"

#include "link/bridge/ComPortNames.h"

#include <algorithm>
// windows.h first; initguid.h makes the class and property keys defined here,
// not only declared.
#include <windows.h>
#include <initguid.h>
#include <cfgmgr32.h>
#include <devguid.h>
#include <devpkey.h>
#include <setupapi.h>

namespace
{
std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(length, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length,
                          nullptr, nullptr);
    return utf8;
}

std::wstring BusReportedDescription(HDEVINFO set, SP_DEVINFO_DATA& device)
{
    DEVPROPTYPE type = 0;
    wchar_t text[256] = {};
    if (!::SetupDiGetDevicePropertyW(set, &device, &DEVPKEY_Device_BusReportedDeviceDesc, &type,
                                     reinterpret_cast<PBYTE>(text), sizeof text - sizeof text[0], nullptr, 0) ||
        type != DEVPROP_TYPE_STRING)
        return {};
    return text;
}

// The instance identifier of the port's parent, the USB device above the
// bridge's port ("USB\VID_0403&PID_6001\FT5XK2QA"); empty where it has none.
std::wstring ParentInstanceId(DEVINST port)
{
    DEVINST parent = 0;
    wchar_t id[MAX_DEVICE_ID_LEN + 1] = {};
    if (::CM_Get_Parent(&parent, port, 0) != CR_SUCCESS ||
        ::CM_Get_Device_IDW(parent, id, MAX_DEVICE_ID_LEN, 0) != CR_SUCCESS)
        return {};
    return id;
}

// The parent opened by its instance identifier into a set of its own, where
// its properties are read as the port's are.
std::wstring ParentDescription(const std::wstring& id)
{
    if (id.empty())
        return {};
    const HDEVINFO set = ::SetupDiCreateDeviceInfoList(nullptr, nullptr);
    if (set == INVALID_HANDLE_VALUE)
        return {};
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    std::wstring description;
    if (::SetupDiOpenDeviceInfoW(set, id.c_str(), nullptr, 0, &device))
        description = BusReportedDescription(set, device);
    ::SetupDiDestroyDeviceInfoList(set);
    return description;
}

// The port device's own key ("Device Parameters" below its instance key),
// where its driver keeps the port's name and settings.
std::string PortName(HKEY key)
{
    wchar_t name[64] = {};
    DWORD size = sizeof name - sizeof name[0];
    DWORD type = 0;
    const LSTATUS status =
        ::RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<LPBYTE>(name), &size);
    return status == ERROR_SUCCESS && type == REG_SZ ? Utf8(name) : std::string();
}

std::string PortName(HDEVINFO set, SP_DEVINFO_DATA& device)
{
    const HKEY key = ::SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE)
        return {};
    std::string name = PortName(key);
    ::RegCloseKey(key);
    return name;
}

std::optional<int> LatencyTimer(HKEY key)
{
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    if (::RegQueryValueExW(key, L"LatencyTimer", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return static_cast<int>(value);
}

// The device table knows ports that were there when the system started; a
// port that came later (Wine's COM links made after its start) is asked for
// directly, without access to it, which is refused only when it is not there.
bool PortExists(const std::string& devicePath)
{
    char target[1024];
    if (::QueryDosDeviceA(DosDeviceName(devicePath).c_str(), target, sizeof target) != 0)
        return true;
    const HANDLE probe = ::CreateFileA(devicePath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE)
    {
        ::CloseHandle(probe);
        return true;
    }
    const DWORD error = ::GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}
} // namespace

std::vector<NamedPort> ListExtraComPorts(const std::string& text)
{
    std::vector<NamedPort> ports = ExtraComPorts(text);
    ports.erase(std::remove_if(ports.begin(), ports.end(), [](const NamedPort& port) { return !PortExists(port.path); }),
                ports.end());
    return ports;
}

std::vector<NamedPort> ListComPorts()
{
    std::vector<NamedPort> ports;
    const HDEVINFO set = ::SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return ports;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; ::SetupDiEnumDeviceInfo(set, index, &device); ++index)
    {
        const std::string path = ComPortDevicePath(PortName(set, device));
        if (path.empty())
            continue; // a printer port or another port without a COM name
        const std::wstring parent = ParentInstanceId(device.DevInst);
        ports.push_back({ComPortDescription(Utf8(BusReportedDescription(set, device)), Utf8(ParentDescription(parent))),
                         path, SerialInDeviceInstanceId(Utf8(parent))});
    }
    ::SetupDiDestroyDeviceInfoList(set);
    SortByComNumber(ports);
    return ports;
}

std::optional<int> ComPortLatencyTimerMs(const std::string& portName)
{
    const std::string wanted = ComPortDevicePath(portName);
    if (wanted.empty())
        return std::nullopt;
    const HDEVINFO set = ::SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<int> latency;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; ::SetupDiEnumDeviceInfo(set, index, &device); ++index)
    {
        const HKEY key = ::SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        const bool named = ComPortDevicePath(PortName(key)) == wanted;
        if (named)
            latency = LatencyTimer(key);
        ::RegCloseKey(key);
        if (named)
            break;
    }
    ::SetupDiDestroyDeviceInfoList(set);
    return latency;
}
