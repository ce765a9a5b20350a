/*
 * Presents serial ttys through FT_ driver calls. Enumeration stores a port list, FT_Open turns an
 * index into that list into an owned SerialPortTty, and the object's address becomes the handle.
 * Later calls look the handle up among the open ports first, so a null or unknown one is refused
 * without being dereferenced. Callers must enumerate before opening, because an index refers to
 * the last stored list.
 */
#include "link/bridge/LinuxSerialBridge.h"

#include "link/bridge/LinuxSerialPortList.h"
#include "link/bridge/SerialPortTty.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace
{
// Without the udev rule a technician's account usually may not open the
// bridge, and the window only shows "no device"; say once why.
void WarnNoPermissionOnce(const std::string& path)
{
    // The flag covers the whole process, so a second refused port stays silent even if its path
    // differs.
    static bool warned = false;
    if (warned)
        return;
    warned = true;
    std::fprintf(stderr,
                 "marrowby: no permission to open %s; install the udev rule (70-marrowby.rules) "
                 "or add your user to the dialout group, then plug the device in again.\n",
                 path.c_str());
}
} // namespace

LinuxSerialBridge::LinuxSerialBridge(std::string sysfsRoot) : m_sysfsRoot(std::move(sysfsRoot)) {}

// Defined here, where SerialPortTty is complete; the header only declares it, and destroying the
// unique_ptrs needs the full type.
LinuxSerialBridge::~LinuxSerialBridge() = default;

BridgeStatus LinuxSerialBridge::FT_CreateDeviceInfoList(std::uint32_t* count)
{
    // Both sources are read again on each call, so an index may mean another port afterwards. With
    // one extra port and two ttys, index 0 is the extra port and 1 and 2 are the ttys.
    return m_offered.List(ListExtraPorts(OfferedPorts::ExtraPortsSetting()), ListFtdiTtys(m_sysfsRoot), count);
}

BridgeStatus LinuxSerialBridge::FT_GetDeviceInfoList(BridgeDeviceRecord* records, std::uint32_t* count)
{
    return m_offered.Fill(records, count);
}

BridgeStatus LinuxSerialBridge::FT_Open(int index, BridgeHandle* handle)
{
    if (!handle)
        return kBridgeInvalidParameter;
    const NamedPort* offered = m_offered.At(index);
    if (!offered)
        return kBridgeDeviceNotFound;

    // The port keeps its own copy of the path, so a later enumeration that replaces the list does
    // not disturb it. On failure the unique_ptr destroys it and no handle is given out.
    auto port = std::make_unique<SerialPortTty>(offered->path);
    const BridgeStatus status = port->Open();
    if (status == kBridgeAccessDenied)
        WarnNoPermissionOnce(port->Path());
    if (status != kBridgeOk)
        return status;
    *handle = port.get();
    // Moving the unique_ptr leaves the object where it is, so the handle stays good when the
    // vector grows.
    m_openPorts.push_back(std::move(port));
    return kBridgeOk;
}

std::string LinuxSerialBridge::PortName(BridgeHandle handle) const
{
    const SerialPortTty* port = FindOpenPort(handle);
    return port ? port->Path() : std::string();
}

BridgeStatus LinuxSerialBridge::FT_SetBaudRate(BridgeHandle handle, std::uint32_t baud)
{
    SerialPortTty* port = FindOpenPort(handle);
    return port ? port->SetBaudRate(baud) : kBridgeInvalidHandle;
}

BridgeStatus LinuxSerialBridge::FT_SetDataCharacteristics(BridgeHandle handle, std::uint8_t wordLength,
                                                          std::uint8_t stopBits, std::uint8_t parity)
{
    SerialPortTty* port = FindOpenPort(handle);
    return port ? port->SetDataCharacteristics(wordLength, stopBits, parity) : kBridgeInvalidHandle;
}

BridgeStatus LinuxSerialBridge::FT_GetStatus(BridgeHandle handle, std::uint32_t* rxBytes, std::uint32_t* txBytes,
                                             std::uint32_t* eventStatus)
{
    SerialPortTty* port = FindOpenPort(handle);
    if (!port)
        return kBridgeInvalidHandle;
    // Only rxBytes is required, since GetQueueStatus writes it unchecked; txBytes and eventStatus
    // may be null.
    if (!rxBytes)
        return kBridgeInvalidParameter;
    if (eventStatus)
        *eventStatus = 0;
    return port->GetQueueStatus(rxBytes, txBytes);
}

BridgeStatus LinuxSerialBridge::FT_Read(BridgeHandle handle, void* buffer, std::uint32_t toRead,
                                        std::uint32_t* bytesRead)
{
    SerialPortTty* port = FindOpenPort(handle);
    if (!port)
        return kBridgeInvalidHandle;
    // A null buffer is accepted for a zero-length read, but bytesRead is not optional because Read
    // clears it before anything else.
    if (!bytesRead || (!buffer && toRead > 0))
        return kBridgeInvalidParameter;
    return port->Read(buffer, toRead, bytesRead);
}

BridgeStatus LinuxSerialBridge::FT_Write(BridgeHandle handle, const void* buffer, std::uint32_t toWrite,
                                         std::uint32_t* bytesWritten)
{
    SerialPortTty* port = FindOpenPort(handle);
    if (!port)
        return kBridgeInvalidHandle;
    if (!buffer && toWrite > 0)
        return kBridgeInvalidParameter;
    return port->Write(buffer, toWrite, bytesWritten);
}

BridgeStatus LinuxSerialBridge::FT_Close(BridgeHandle handle)
{
    // Repeats the search of FindOpenPort because erase needs an iterator, not a pointer.
    const auto open = std::find_if(m_openPorts.begin(), m_openPorts.end(),
                                   [handle](const auto& port) { return handle && port.get() == handle; });
    if (open == m_openPorts.end())
        return kBridgeInvalidHandle;
    m_openPorts.erase(open); // unlocks and closes the tty
    return kBridgeOk;
}

int LinuxSerialBridge::ReadinessDescriptor(BridgeHandle handle) const
{
    const SerialPortTty* port = FindOpenPort(handle);
    return port ? port->Descriptor() : -1;
}

SerialPortTty* LinuxSerialBridge::FindOpenPort(BridgeHandle handle) const
{
    for (const auto& port : m_openPorts)
    {
        if (handle && port.get() == handle)
            return port.get();
    }
    return nullptr;
}
