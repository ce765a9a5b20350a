#pragma once

#include "link/bridge/BridgeDriver.h"

#include <cstdint>
#include <string>

// One serial tty opened for the bridge: raw mode, non-blocking, and locked
// with flock so that a second program (or a second open) cannot take it while
// it is open. Every operation reports a bridge status.
class SerialPortTty
{
public:
    explicit SerialPortTty(std::string path);
    ~SerialPortTty(); // unlocks and closes
    SerialPortTty(const SerialPortTty&) = delete;
    SerialPortTty& operator=(const SerialPortTty&) = delete;

    // Opens and locks the tty and switches it to raw mode. kBridgeAccessDenied
    // when the user may not open it, kBridgeDeviceBusy when it is locked.
    BridgeStatus Open();
    BridgeStatus SetBaudRate(std::uint32_t baud);
    // wordLength 7 or 8; stopBits 0 (one) or 2 (two); parity 0 none, 1 odd, 2 even.
    BridgeStatus SetDataCharacteristics(std::uint8_t wordLength, std::uint8_t stopBits,
                                        std::uint8_t parity);
    // Bytes waiting to be read and still to be sent; fails once the tty has
    // hung up, which is how an unplugged device shows.
    BridgeStatus GetQueueStatus(std::uint32_t* rxBytes, std::uint32_t* txBytes);
    BridgeStatus Read(void* buffer, std::uint32_t toRead, std::uint32_t* bytesRead);
    BridgeStatus Write(const void* buffer, std::uint32_t toWrite, std::uint32_t* bytesWritten);

    bool HasHungUp() const;
    // -1 once closed or released.
    int Descriptor() const { return m_fd; }

    const std::string& Path() const { return m_path; }

private:
    // Unlocks and closes the tty early; later operations fail.
    void Release();

    std::string m_path;
    int m_fd = -1;
    // What GetQueueStatus last reported, less what was read since: a read
    // that finds nothing while this is not 0 means the tty has gone.
    std::uint32_t m_reportedWaiting = 0;
};
