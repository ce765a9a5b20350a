#pragma once

#include "link/bridge/DefaultBridgeDriver.h"

// The platform's bridge with its descriptors and arrival notices hidden, so
// that a link over it falls back to its 1 ms receive tick: the benchmarks
// measure both ways with it.
class TickingBridge : public BridgeDriver
{
public:
    BridgeStatus FT_CreateDeviceInfoList(std::uint32_t* count) override
    {
        return m_bridge.FT_CreateDeviceInfoList(count);
    }
    BridgeStatus FT_GetDeviceInfoList(BridgeDeviceRecord* records, std::uint32_t* count) override
    {
        return m_bridge.FT_GetDeviceInfoList(records, count);
    }
    BridgeStatus FT_Open(int index, BridgeHandle* handle) override
    {
        return m_bridge.FT_Open(index, handle);
    }
    BridgeStatus FT_SetBaudRate(BridgeHandle handle, std::uint32_t baud) override
    {
        return m_bridge.FT_SetBaudRate(handle, baud);
    }
    BridgeStatus FT_SetDataCharacteristics(BridgeHandle handle, std::uint8_t wordLength,
                                           std::uint8_t stopBits, std::uint8_t parity) override
    {
        return m_bridge.FT_SetDataCharacteristics(handle, wordLength, stopBits, parity);
    }
    BridgeStatus FT_GetStatus(BridgeHandle handle, std::uint32_t* rxBytes, std::uint32_t* txBytes,
                              std::uint32_t* eventStatus) override
    {
        return m_bridge.FT_GetStatus(handle, rxBytes, txBytes, eventStatus);
    }
    BridgeStatus FT_Read(BridgeHandle handle, void* buffer, std::uint32_t toRead,
                         std::uint32_t* bytesRead) override
    {
        return m_bridge.FT_Read(handle, buffer, toRead, bytesRead);
    }
    BridgeStatus FT_Write(BridgeHandle handle, const void* buffer, std::uint32_t toWrite,
                          std::uint32_t* bytesWritten) override
    {
        return m_bridge.FT_Write(handle, buffer, toWrite, bytesWritten);
    }
    BridgeStatus FT_Close(BridgeHandle handle) override { return m_bridge.FT_Close(handle); }

private:
    BridgeDriver& m_bridge = DefaultBridgeDriver();
};
