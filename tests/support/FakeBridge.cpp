#include "tests/support/FakeBridge.h"

#include <algorithm>
#include <cstring>

FakeBridge::FakeBridge()
{
    SetActiveBridgeDriver(this);
}

FakeBridge::~FakeBridge()
{
    SetActiveBridgeDriver(nullptr);
}

int FakeBridge::Add(const std::string& description, const std::string& serial)
{
    Device device;
    device.description = description;
    device.serial = serial;
    device.port = "/dev/ttyUSB" + std::to_string(m_devices.size());
    m_devices.push_back(device);
    return static_cast<int>(m_devices.size()) - 1;
}

std::string FakeBridge::TakeWritten(int index)
{
    std::string written;
    written.swap(m_devices[index].fromHost);
    return written;
}

void FakeBridge::Unplug(int index)
{
    m_devices[index].present = false;
    m_devices[index].generation++;
    m_devices[index].toHost.clear();
}

void FakeBridge::Plug(int index)
{
    m_devices[index].present = true;
}

int FakeBridge::OpenHandles() const
{
    return static_cast<int>(m_open.size());
}

bool FakeBridge::BytesWaiting() const
{
    for (const Device& device : m_devices)
        if (device.present && !device.toHost.empty())
            return true;
    return false;
}

std::string FakeBridge::PortName(BridgeHandle handle) const
{
    for (const auto& port : m_open)
        if (port.get() == handle)
            return m_devices[port->device].port;
    return std::string();
}

FakeBridge::Device* FakeBridge::Live(BridgeHandle handle)
{
    for (const auto& port : m_open)
        if (port.get() == handle)
        {
            Device& device = m_devices[port->device];
            return device.present && device.generation == port->generation ? &device : nullptr;
        }
    return nullptr;
}

BridgeStatus FakeBridge::FT_CreateDeviceInfoList(std::uint32_t* count)
{
    if (listResult != kBridgeOk)
        return listResult;
    m_listed.clear();
    for (size_t i = 0; i < m_devices.size(); ++i)
        if (m_devices[i].present)
            m_listed.push_back(static_cast<int>(i));
    *count = static_cast<std::uint32_t>(m_listed.size());
    return kBridgeOk;
}

BridgeStatus FakeBridge::FT_GetDeviceInfoList(BridgeDeviceRecord* records, std::uint32_t* count)
{
    const std::uint32_t n = std::min<std::uint32_t>(*count, static_cast<std::uint32_t>(m_listed.size()));
    for (std::uint32_t i = 0; i < n; ++i)
    {
        BridgeDeviceRecord& record = records[i];
        std::memset(&record, 0, sizeof record);
        record.flags = m_devices[m_listed[i]].flags;
        std::strncpy(record.description, m_devices[m_listed[i]].description.c_str(),
                     sizeof record.description - 1);
        std::strncpy(record.serialNumber, m_devices[m_listed[i]].serial.c_str(), sizeof record.serialNumber - 1);
    }
    *count = n;
    return kBridgeOk;
}

BridgeStatus FakeBridge::FT_Open(int index, BridgeHandle* handle)
{
    if (index < 0 || index >= static_cast<int>(m_listed.size()))
        return kBridgeDeviceNotFound;
    Device& device = m_devices[m_listed[index]];
    if (device.openResult != kBridgeOk)
        return device.openResult;
    device.opens++;
    m_open.push_back(std::make_unique<OpenPort>(OpenPort{m_listed[index], device.generation}));
    *handle = m_open.back().get();
    return kBridgeOk;
}

BridgeStatus FakeBridge::FT_SetBaudRate(BridgeHandle handle, std::uint32_t baud)
{
    Device* device = Live(handle);
    if (!device)
        return kBridgeIoError;
    lastBaud = baud;
    return device->baudResult;
}

BridgeStatus FakeBridge::FT_SetDataCharacteristics(BridgeHandle handle, std::uint8_t wordLength,
                                                   std::uint8_t stopBits, std::uint8_t parity)
{
    Device* device = Live(handle);
    if (!device)
        return kBridgeIoError;
    lastWordLength = wordLength;
    lastStopBits = stopBits;
    lastParity = parity;
    return device->dataResult;
}

BridgeStatus FakeBridge::FT_GetStatus(BridgeHandle handle, std::uint32_t* rxBytes,
                                      std::uint32_t* txBytes, std::uint32_t* eventStatus)
{
    Device* device = Live(handle);
    if (!device)
        return kBridgeIoError;
    *rxBytes = static_cast<std::uint32_t>(device->toHost.size());
    if (txBytes)
        *txBytes = 0;
    if (eventStatus)
        *eventStatus = 0;
    return kBridgeOk;
}

BridgeStatus FakeBridge::FT_Read(BridgeHandle handle, void* buffer, std::uint32_t toRead,
                                 std::uint32_t* bytesRead)
{
    Device* device = Live(handle);
    if (!device)
        return kBridgeIoError;
    readSizes.push_back(toRead);
    const std::uint32_t n = std::min<std::uint32_t>(toRead, static_cast<std::uint32_t>(device->toHost.size()));
    std::memcpy(buffer, device->toHost.data(), n);
    device->toHost.erase(0, n);
    *bytesRead = n;
    return kBridgeOk;
}

BridgeStatus FakeBridge::FT_Write(BridgeHandle handle, const void* buffer, std::uint32_t toWrite,
                                  std::uint32_t* bytesWritten)
{
    Device* device = Live(handle);
    if (!device)
        return kBridgeIoError;
    if (device->writeResult != kBridgeOk)
        return device->writeResult;
    const std::string bytes(static_cast<const char*>(buffer), toWrite);
    device->fromHost += bytes;
    *bytesWritten = toWrite;
    if (onWrite)
    {
        for (const auto& port : m_open)
            if (port.get() == handle)
                onWrite(port->device, bytes);
    }
    return kBridgeOk;
}

BridgeStatus FakeBridge::FT_Close(BridgeHandle handle)
{
    const auto found = std::find_if(m_open.begin(), m_open.end(),
                                    [handle](const auto& port) { return port.get() == handle; });
    if (found == m_open.end())
        return kBridgeInvalidHandle;
    m_devices[(*found)->device].closes++;
    m_open.erase(found);
    return kBridgeOk;
}
