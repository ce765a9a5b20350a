#pragma once

#include "link/bridge/BridgeDriver.h"
#include "link/bridge/ExtraPorts.h"
#include "link/bridge/OfferedPorts.h"

#include <memory>
#include <string>
#include <vector>

class SerialPortTty;

// The bridge over what Linux offers: the serial ttys of the ftdi_sio driver,
// described by their USB product string and known by their USB serial number,
// plus extra ports named in the environment variable MARROWBY_PORTS
// ("DESCRIPTION=PATH;DESCRIPTION:SERIAL=PATH").
class LinuxSerialBridge : public BridgeDriver, public PortReadiness, public PortNaming
{
public:
    // sysfsRoot lets tests point enumeration at a fake tree.
    explicit LinuxSerialBridge(std::string sysfsRoot = "/sys");
    ~LinuxSerialBridge() override;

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

    int ReadinessDescriptor(BridgeHandle handle) const override;
    std::string PortName(BridgeHandle handle) const override;

    using Port = NamedPort;

private:
    // The open port behind a handle this bridge gave out, or nullptr.
    SerialPortTty* FindOpenPort(BridgeHandle handle) const;
    // Lets go of the devices of handles whose port has hung up (unplugged),
    // so that their lock and tty are free again; the handles stay valid
    // until they are closed and fail every operation meanwhile.

    std::string m_sysfsRoot;
    OfferedPorts m_offered; // the list of the last enumeration
    std::vector<std::unique_ptr<SerialPortTty>> m_openPorts; // one per handle
};
