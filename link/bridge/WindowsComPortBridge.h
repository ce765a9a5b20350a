#pragma once

#include "link/bridge/BridgeDriver.h"
#include "link/bridge/ExtraPorts.h"
#include "link/bridge/OfferedPorts.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The bridge over the vendor's virtual COM ports, for machines without its
// driver library: the present ports of the ports class, described by their
// USB product string and carrying their USB serial number, plus the ports
// named in MARROWBY_PORTS ("Pellomarix=COM7"), which come first. A port is
// opened exclusively; a thread of its own reads what arrives and wakes the
// link, so FT_Read never blocks; an unplugged device fails the next status
// query, as on Linux.
class WindowsComPortBridge : public BridgeDriver, public ArrivalNotice, public PortNaming, public BridgeLatency
{
public:
    WindowsComPortBridge();
    ~WindowsComPortBridge() override;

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

    bool CanNoticeArrivals(BridgeHandle handle) const override;
    bool StartArrivalNotice(BridgeHandle handle, std::function<void()> wake) override;
    void StopArrivalNotice(BridgeHandle handle) override;

    std::string PortName(BridgeHandle handle) const override;
    // The port's latency timer as its driver keeps it, read once at opening
    // (ComPortLatencyTimerMs); none for ports whose driver keeps none.
    std::optional<int> LatencyTimerMs(BridgeHandle handle) const override;

private:
    class OpenPort;
    OpenPort* FindOpenPort(BridgeHandle handle) const;

    OfferedPorts m_offered;                             // the list of the last enumeration
    std::vector<std::unique_ptr<OpenPort>> m_openPorts; // one per handle
};
