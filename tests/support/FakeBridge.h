#pragma once

#include "link/bridge/BridgeDriver.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An in-memory bridge for tests: devices with descriptions (and serial
// numbers, where given), bytes the device
// "sends" (fed by the test), bytes the link wrote, scripted failures and
// unplugging. Installs itself as the active driver while it lives.
class FakeBridge : public BridgeDriver, public PortNaming, public DriverPresence, public BridgeLatency
{
public:
    struct Device
    {
        std::string description;
        std::string serial; // the bridge's USB serial number, listed with the description
        std::string port; // the name the system would give its port
        std::string toHost;   // bytes waiting for the link to read
        std::string fromHost; // bytes the link wrote, in order
        bool present = true;
        std::uint32_t flags = 0; // as listed, e.g. kBridgeRecordOpenElsewhere
        BridgeStatus openResult = kBridgeOk;
        BridgeStatus baudResult = kBridgeOk;
        BridgeStatus dataResult = kBridgeOk;
        BridgeStatus writeResult = kBridgeOk;
        unsigned generation = 0; // bumped by every unplug: old handles go stale
        int opens = 0;
        int closes = 0;
    };

    FakeBridge();
    ~FakeBridge() override;

    int Add(const std::string& description, const std::string& serial = {});
    Device& At(int index) { return m_devices[index]; }
    int Count() const { return static_cast<int>(m_devices.size()); }
    void Feed(int index, const std::string& bytes) { m_devices[index].toHost += bytes; }
    std::string TakeWritten(int index);
    void Unplug(int index);
    void Plug(int index);
    int OpenHandles() const;
    bool BytesWaiting() const;

    BridgeStatus listResult = kBridgeOk;
    bool driverMissing = false; // as a system without the bridge's driver
    std::optional<int> latencyTimerMs; // of every open device's chip, where told
    // Called after every successful write with the bytes written, so a test
    // can answer like a device would.
    std::function<void(int index, const std::string& bytes)> onWrite;

    BridgeStatus FT_CreateDeviceInfoList(std::uint32_t* count) override;
    BridgeStatus FT_GetDeviceInfoList(BridgeDeviceRecord* records, std::uint32_t* count) override;
    BridgeStatus FT_Open(int index, BridgeHandle* handle) override;
    BridgeStatus FT_SetBaudRate(BridgeHandle handle, std::uint32_t baud) override;
    BridgeStatus FT_SetDataCharacteristics(BridgeHandle handle, std::uint8_t wordLength,
                                           std::uint8_t stopBits, std::uint8_t parity) override;
    BridgeStatus FT_GetStatus(BridgeHandle handle, std::uint32_t* rxBytes, std::uint32_t* txBytes,
                              std::uint32_t* eventStatus) override;
    BridgeStatus FT_Read(BridgeHandle handle, void* buffer, std::uint32_t toRead,
                         std::uint32_t* bytesRead) override;
    BridgeStatus FT_Write(BridgeHandle handle, const void* buffer, std::uint32_t toWrite,
                          std::uint32_t* bytesWritten) override;
    BridgeStatus FT_Close(BridgeHandle handle) override;
    std::string PortName(BridgeHandle handle) const override;
    bool DriverMissing() const override { return driverMissing; }
    std::optional<int> LatencyTimerMs(BridgeHandle) const override { return latencyTimerMs; }

    std::uint32_t lastBaud = 0;
    std::uint8_t lastWordLength = 0, lastStopBits = 0xff, lastParity = 0xff;
    std::vector<std::uint32_t> readSizes; // every FT_Read's requested size

private:
    struct OpenPort
    {
        int device;
        unsigned generation;
    };
    Device* Live(BridgeHandle handle);

    std::vector<Device> m_devices;
    std::vector<int> m_listed; // device index of each entry of the last list
    std::vector<std::unique_ptr<OpenPort>> m_open;
};
